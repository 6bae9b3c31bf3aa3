#pragma once
// The flight of the enemies that go where their attach node's motion takes
// them: the node is no child in the object tree, so its owner ticks it and
// then stands where it stands.

class Enemy;

// Ticks the enemy's attach node and places the enemy at its position; the
// node's angle (0 without a node), for the enemies that turn with it.
float followAttachNode(Enemy& enemy, double time, double dt);
