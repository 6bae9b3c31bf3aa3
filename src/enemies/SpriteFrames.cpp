/*
 * Holds the helpers behind enemy frame animation: wrapping a phase, turning it into a frame, and
 * looking a sprite up by name.
 */
#include "enemies/SpriteFrames.h"

#include "core/ResourceManager.h"
#include "media/Texture.h"

#include <algorithm>
#include <cmath>

float advancePhase(float phase, float step)
{
    const float next = phase + step;
    const float wrapped = next - std::floor(next);
    // A step just below a whole number may round up to 1.
    return wrapped < 1.0f ? wrapped : 0.0f;
}

Skin* phaseFrame(const Texture* frames, float phase)
{
    if (!frames || frames->skins.empty())
        return nullptr;
    const size_t count = frames->skins.size();
    float at = float(count - 1) * phase;
    // A negative or NaN product falls back to frame 0.
    if (!(at > 0.0f))
        at = 0.0f;
    // Five frames at phase 0.6 give 4 × 0.6 = 2.4, which is frame 2; a phase of 1 or more stops at
    // the last frame.
    return frames->skins[size_t(std::min(at, float(count - 1)))];
}

Texture* findSprite(const char16_t* name)
{
    return static_cast<Texture*>(ResourceManager::active()->find(true, name));
}
