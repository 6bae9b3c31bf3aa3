#pragma once
// A camera that glides: its children are camera cues, each easing the camera
// from wherever the cues before it have brought it towards its own point.
// Once a cue has arrived, the cue before it is no longer needed and goes.
// It can also shake, rolling back and forth with a fading swing.

#include "media/Camera.h"

class BlendCamera : public Camera {
public:
    BlendCamera();

    void postTick(double time, double dt) override;
    // Puts the camera at point, looking straight along z, and drops every cue.
    void jumpTo(const Vec3& point);

    Vec3 basePosition;
    double shakeDuration = 0.0;
    double shakeTime = 0.0;
    double shakeStrength = 0.0;
};
