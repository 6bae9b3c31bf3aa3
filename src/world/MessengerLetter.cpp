/*
 * Animates one glyph after the base tick. It dies once time in state passes delay + duration.
 * Otherwise it scales about its anchor, popping up in the first quarter second after the delay and
 * fading in the last one. A blank glyph only keeps time.
 */
#include "world/MessengerLetter.h"

#include "media/Skin.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

MessengerLetter::MessengerLetter(Skin* glyph, const Vec3& place, float fontCapHeight, double startDelay, double stay)
    : anchor(place), delay(startDelay), duration(stay), capHeight(fontCapHeight)
{
    pSkin = glyph;
    bSkipVisibility = true;
    // The anchor moves to the glyph's centre, so position = anchor.x − width/2·s keeps the letter
    // centred as it grows.
    if (glyph)
        anchor.x += glyph->width / 2;
    position = place;
    scale = {0.0f, 0.0f, 1.0f};
    updateXform();
}

void MessengerLetter::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    const double t = timeInState;
    if (t > delay + duration) {
        bDead = true;
        return;
    }
    if (!pSkin)
        return;
    float s = 1.0f;
    if (t < delay + 0.25) {
        const auto u = float(std::clamp((t - delay) / 0.25, 0.0, 1.0));
        // sin(u·3π/4)·1.414 peaks at 1.414 at u = 2/3 and ends near 1.0 at u = 1, which gives the
        // overshoot.
        s = std::sin(u * 3.0f * std::numbers::pi_v<float> / 4.0f) * 1.414f;
    } else {
        const auto w = float(std::clamp((t - (delay + duration - 0.25)) / 0.25, 0.0, 1.0));
        // w runs from 0 to 1 over the last 0.25 s, and alpha is 255·(1 − w²). For example, w = 0.5
        // gives about 191.
        color = withAlpha(color, uint32_t(255.0f * (1.0f - w * w)));
    }
    scale = {s, s, 1.0f};
    position = {anchor.x - pSkin->width / 2 * s, anchor.y + capHeight * s, anchor.z};
    updateXform();
}
