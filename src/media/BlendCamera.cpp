/*
 * Eases the camera through its child cues each tick, then fades its roll shake. Cues are visited
 * in child order: a cue still in its delay passes the point on unchanged, and any other eases the
 * point the earlier cues reached toward its own position. The result becomes position and, in x
 * and y, target, before Camera::tick aligns eye and lookAt.
 */
#include "media/BlendCamera.h"

#include "core/ChildIterator.h"
#include "media/CameraCue.h"

#include <algorithm>
#include <cmath>

namespace {

// The shake swings at 32 radians a second of its own time.
constexpr double kShakeFrequency = 32.0;

}  // namespace

// Camera's constructor has already run here, so the chain starts from the default view's position.
BlendCamera::BlendCamera() : basePosition(position) {}

void BlendCamera::postTick(double time, double dt)
{
    Vec3 point = basePosition;
    CameraCue* previous = nullptr;
    for (ChildIterator it(this); !it.done(); it.next()) {
        CameraCue* cue = static_cast<CameraCue*>(static_cast<KivBase*>(it.current()));
        if (cue->delay > 0.0) {
            cue->delay -= dt;
        } else {
            cue->tick(time, dt);
            easeVector(point, point, cue->position, cue->progress, cue->easingType);
            // A cue that has arrived deletes the cue just before it; the first cue of the walk has
            // no predecessor to delete.
            if (previous && cue->progress >= 1.0f)
                delete previous;
        }
        previous = cue;
    }
    position = point;
    target.x = point.x;
    target.y = point.y;
    if (shakeDuration > shakeTime) {
        shakeTime = std::clamp(shakeTime + dt, 0.0, shakeDuration);
        roll = float(std::cos(shakeTime * kShakeFrequency) * (shakeDuration - shakeTime) * shakeStrength);
    }
    Camera::tick(time, dt);
}

void BlendCamera::jumpTo(const Vec3& point)
{
    basePosition = position = point;
    target.x = point.x;
    target.y = point.y;
    destroyChildren();
}
