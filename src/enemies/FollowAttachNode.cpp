/*
 * Ticks an enemy's attach node, moves the enemy to the node's position and returns the node's
 * angle.
 */
#include "enemies/FollowAttachNode.h"

#include "enemies/Enemy.h"
#include "world/AttachNode.h"

float followAttachNode(Enemy& enemy, double time, double dt)
{
    AttachNode* node = enemy.attachNode();
    if (!node)
        return 0.0f;
    node->tick(time, dt);
    enemy.position = node->position;
    enemy.updateXform();
    return node->angle;
}
