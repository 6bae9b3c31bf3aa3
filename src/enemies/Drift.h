#pragma once
// What the enemies that cross the screen share: a spin picked for looks, a
// start and a step along a constant velocity, whether one is in view, and the server's
// test that one has drifted off the screen for good.

#include "media/Vec3.h"

class GameObject;
class Renderable;

// Radians per second for looks: 0.25 to 0.5, clockwise or counter-clockwise
// by the parity of a first draw of the global generator, the size by a second.
float randomSpinRate();

// Places the object at (x, y) heading along angle, and sets the velocity it
// then drifts at: speed along that heading.
void startDrift(GameObject& object, Vec3& velocity, float x, float y, float speed, float angle);

// Moves the object by velocity x dt and refreshes its transform.
void driftBy(GameObject& object, const Vec3& velocity, double dt);

// Whether the object is in the camera's view: its visibility is brought up
// to date first, unless it is hidden.
bool isInView(Renderable& object);

// Server: whether the object, out of view, lies beyond the half-screen by
// more than margin on a side it is moving away from (or along). One still
// coming toward the screen from outside is kept.
bool hasDriftedAway(GameObject& object, const Vec3& velocity, float margin);
