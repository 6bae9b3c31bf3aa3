// Arbitrary bytes read as the flight path a motion command carries: the
// count must be refused or honoured within the bytes, and whatever was read
// must evaluate anywhere along the path, looping or not, without a fault.
#include "core/Packet.h"
#include "world/BezierPath.h"
#include "world/BezierSegment.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<Packet> packet = Packet::fromBytes(data, int32_t(size));
    BezierPath path;
    path.netReplicate(*packet);
    if (path.segments.isEmpty())
        return 0;
    for (bool bLooping : {false, true}) {
        path.bLooping = bLooping;
        for (float distance : {-1e9f, -3.0f, 0.0f, 0.5f * path.totalLength, path.totalLength, 1e9f}) {
            Vec3 point;
            float heading = 0.0f;
            path.evaluate(distance, point, &heading);
        }
    }
    return 0;
}
