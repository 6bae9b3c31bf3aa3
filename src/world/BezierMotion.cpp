/*
 * Moves its node along a BezierPath as a ValueTween. While progress is still zero, tick starts the
 * tween's rate from the path's length, then lets timedStep advance progress and evaluates the path
 * at that fraction of its length into position and angle. render draws the path as the node would
 * see it, blending each point between path space and the parent's transform. Points arrive through
 * a remote call so that every machine builds the same path, and netReplicate sends the tween's
 * fields before the path.
 */
#include "world/BezierMotion.h"

#include "core/Packet.h"
#include "media/Renderable.h"
#include "media/VertexBuffer.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/BezierMotionAddPointCall.h"
#include "world/DebugLines.h"

#include <algorithm>
#include <vector>

KIV_REGISTER_GAME_CLASS(BezierMotion, ValueTween, 0x9a3be150)
KIV_SPAWNABLE(BezierMotion)

void BezierMotion::tick(double time, double dt)
{
    const bool bEmpty = path.segments.isEmpty();
    // Only while progress is zero is the rate started; an empty path gives it a length of 0.
    if (progress == 0.0f)
        startRate(bEmpty ? 0.0f : path.totalLength);
    if (bEmpty) {
        // With no segments the position is copied once from the owner, so the node stays where it
        // stands.
        if (progress == 0.0f)
            if (AttachNode* owner = node())
                position = owner->localPosition;
        timedStep(time, dt);
        return;
    }
    timedStep(time, dt);
    // progress is a fraction of the whole path: with a total length of 200 and progress 0.25, the
    // path is evaluated 50 units along.
    path.evaluate(path.totalLength * progress, position, &angle);
}

// Each point placed as the node would place it at that progress.
void BezierMotion::render()
{
    AttachNode* owner = node();
    if (path.segments.isEmpty() || !owner)
        return;
    Renderable* parentObject = owner->parentRenderable();
    // The blend runs from the owner's attach factor (startFactor once progress has moved) to
    // endFactor. A negative endFactor stands for the owner's attach factor.
    const float from = progress == 0.0f ? owner->attachFactor : startFactor;
    const float to = endFactor < 0.0f ? owner->attachFactor : endFactor;
    std::vector<DebugPoint> points;
    for (int i = 0; i < 32; ++i) {
        const float fraction = float(i) / 31.0f;
        Vec3 p;
        path.evaluate(path.totalLength * fraction, p);
        if (parentObject) {
            // f is the share of the parent's transform: 0 keeps the path point, 1 uses its
            // transformed position; with from 0 and to 1 the middle sample gets about 0.5.
            const float f = std::clamp(from + (to - from) * fraction, 0.0f, 1.0f);
            const Vec3 w = parentObject->xform.transformCoord(p);
            p = {p.x + (w.x - p.x) * f, p.y + (w.y - p.y) * f, p.z + (w.z - p.z) * f};
        }
        // Grey runs from 128 at the first point to 255 at the last, so the strip brightens toward
        // the path's end.
        const auto grey = uint32_t(128.0f + 127.0f * fraction);
        points.push_back({p, 0xFF000000u | grey << 16 | grey << 8 | grey});
    }
    drawDebugPoints(points, VertexBuffer::LINE_STRIP);
}

void BezierMotion::netReplicate(Packet& packet)
{
    // The base tween's fields go first and the path after; reader and writer rely on this order.
    ValueTween::netReplicate(packet);
    path.netReplicate(packet);
}

void BezierMotion::addPoint(const Vec3& point, const Vec3& handle)
{
    // Nothing is added here; the call's execute runs local_addPoint on each machine it reaches.
    BezierMotionAddPointCall call;
    call.target = this;
    call.point = point;
    call.handle = handle;
    call.callRemote();
}
