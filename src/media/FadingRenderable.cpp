/*
 * Waits out a delay, then advances elapsed toward lifetime while setting the colour's alpha byte
 * from the fade-in and fade-out, and marks itself dead one tick after its lifetime is spent.
 */
#include "media/FadingRenderable.h"

#include <algorithm>

namespace {

// The share of full opacity the fades allow at this point of the lifetime.
double opacityAt(double elapsed, double lifetime, double fadeIn, double fadeOut)
{
    if (fadeIn > 0.0 && elapsed < fadeIn)
        return elapsed / fadeIn;
    if (fadeOut > 0.0 && elapsed > lifetime - fadeOut)
        return (lifetime - elapsed) / fadeOut;
    return 1.0;
}

}  // namespace

void FadingRenderable::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    if (delay > 0.0)
        delay -= dt;
    if (delay > 0.0)
        return;
    const bool bSpent = elapsed >= lifetime;
    if (elapsed < lifetime)
        elapsed += dt;
    const double opacity = std::clamp(opacityAt(elapsed, lifetime, fadeIn, fadeOut), 0.0, 1.0);
    const auto alpha = uint32_t(opacity * 255.0);
    // Only the top byte changes: opacity 0.5 gives alpha 127, and the colour bytes are kept.
    color = (color & 0x00FFFFFFu) | (alpha << 24);
    if (bSpent)
        bDead = true;
}

void FadingRenderable::render()
{
    if (delay <= 0.0)
        Renderable::render();
}
