#pragma once
// One leg of a blending camera's path: a point to reach, how to ease there,
// how long it takes and how long to wait before starting. The cut-scenes and
// the game append cues to a blending camera, which moves through them.

#include "media/Camera.h"

class CameraCue : public Camera {
public:
    // Sine in and out over one second, at once.
    CameraCue(float x, float y, float z);

    // Advances the progress until it reaches 1; then nothing changes. A cue
    // without a positive duration arrives in its first tick.
    void tick(double time, double dt) override;

    int32_t easingType = 6;
    double duration = 1.0;
    double elapsed = 0.0;
    float progress = 0.0f;
    double delay = 0.0;
};
