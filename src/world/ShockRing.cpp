/*
 * Grows a textured ring from a point: each tick the progress p = rate × time in state sets the
 * outer edge, the inner edge trails it by innerLag, alpha falls with the square of the outer
 * progress, and the ring dies once p reaches 1.
 */
#include "world/ShockRing.h"

#include "core/ResourceManager.h"
#include "media/StripQuad.h"
#include "world/EffectDetail.h"
#include "world/EffectRandom.h"

#include <algorithm>

ShockRing::ShockRing(const Vec3& centre, uint32_t colour, double lag, double progressRate, float outerRadius)
    : radius(outerRadius), innerLag(lag), rate(progressRate)
{
    auto* ring = new StripQuad(effectDetailLevel() == 0 ? 32 : 64);
    ring->layoutAlong(static_cast<Quad*>(ResourceManager::active()->find(true, u"ring2:0")), 6.0f);
    bOwnsSkin = true;
    color = colour;
    setPlacement(ring, &centre, nullptr, nullptr, nullptr);
}

void ShockRing::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // Rate 2, lag 0.5, at 0.375 s: p 0.75, outer 0.75, inner 0.5, alpha 111.
    const double p = rate * timeInState;
    const double outer = std::clamp(p, 0.0, 1.0);
    // A lag of a whole progress or more leaves the inner edge at the centre.
    const double inner = innerLag < 1.0 ? std::clamp((p - innerLag) / (1.0 - innerLag), 0.0, 1.0) : 0.0;
    static_cast<StripQuad*>(pSkin)->buildRing(float(outer) * radius, float(inner) * radius);
    updateXform();
    color = withAlpha(color, uint32_t(255.0 * (1.0 - outer * outer)));
    if (p >= 1.0)
        bDead = true;
}
