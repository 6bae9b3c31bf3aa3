#pragma once
// The sprites the props look up by name: a frame ("name:k") or a whole sheet
// ("name"), whose list of skins is the list of frames. An unknown name ends
// the game, as every missing resource does.

#include "core/ResourceManager.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/Texture.h"

#include <cmath>

inline Skin* propSkin(const char16_t* name)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, name));
}

inline Texture* propSheet(const char16_t* name)
{
    return static_cast<Texture*>(ResourceManager::active()->find(true, name));
}

// The frame a phase in [0, 1) picks from a sheet of count frames: running
// through once (sawtooth), which never reaches the last frame, or forth and
// back (ping-pong), which reaches it only at a phase of exactly 0.5.
inline int sawtoothFrame(int count, float phase)
{
    return int(float(count - 1) * phase);
}

inline int pingPongFrame(int count, float phase)
{
    const float tri = phase < 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase;
    return int(float(count - 1) * tri);
}

// Shows frame of sheet on prop, refreshing its transform only when the frame
// is not the one it shows already; a missing frame leaves the skin.
inline void showSheetFrame(Renderable& prop, const Texture& sheet, int frame)
{
    Skin* skin = sheet.skins[size_t(frame)];
    if (skin && skin != prop.pSkin) {
        prop.pSkin = skin;
        prop.updateXform();
    }
}
