/*
 * Frame helpers and replication helpers shared by the pick-ups. animate advances a phase and
 * passes the frame index it derives to showFrame, which ignores out-of-range indices. The
 * replication helpers write the values as they are, and on reading they change the object only
 * after a successful, in-range read.
 */
#include "weapons/PickupParts.h"

#include "core/Packet.h"
#include "media/Renderable.h"
#include "media/Texture.h"

#include <cmath>

void showFrame(Renderable& renderable, const Texture& frames, int32_t index)
{
    // An index outside the frame list leaves the current skin unchanged.
    if (index < 0 || size_t(index) >= frames.skins.size())
        return;
    renderable.setSkin(frames.skins[size_t(index)]);
}

int32_t animate(Renderable& renderable, const Texture& frames, float& phase, double dt)
{
    // fmod wraps the phase back into 0 to 1, so it never grows without bound.
    phase = std::fmod(phase + float(dt), 1.0f);
    const int32_t count = int32_t(frames.skins.size());
    // With 5 frames and a phase of 0.99, 4 × 0.99 = 3.96, which gives index 3. With no frames the
    // index truncates to 0, and showFrame then ignores it.
    const int32_t index = int32_t(float(count - 1) * phase);
    showFrame(renderable, frames, index);
    return index;
}

void replicateTypeAndVelocity(Packet& packet, int32_t& type, int32_t count, Vec3& velocity)
{
    // The value is read into a local first, so a bad value never reaches type.
    int32_t value = type;
    packet.doInt(value);
    if (!packet.bWriting && !packet.hasError()) {
        if (value < 0 || value >= count) {
            // An out-of-range type marks the packet as failed and skips the velocity.
            packet.setError();
            return;
        }
        type = value;
    }
    replicateVelocity(packet, velocity);
}

void replicateVelocity(Packet& packet, Vec3& velocity)
{
    float x = velocity.x, y = velocity.y;
    packet.doFloat16(x);
    packet.doFloat16(y);
    // z is always reset to 0 after a read, because only x and y travel.
    if (!packet.bWriting && !packet.hasError())
        velocity = {x, y, 0.0f};
}
