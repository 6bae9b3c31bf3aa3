#pragma once
// Sprites for the world's tests: image-less textures of a chosen size cut
// into frames side by side, registered as "<name>" and "<name>:<i>" the way
// the game's loader registers sprites, on a device that records its calls.

#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/Texture.h"

#include "support/TestGraphics.h"

#include <string>

// Registers frames frames of frameWidth x frameHeight pixels side by side on
// one image-less texture (owned by holder) as name and name:0, name:1, ...
inline Texture* addTestSprite(ResourceManager& resources, KivBase& holder, const std::u16string& name, int32_t frames,
                              int32_t frameWidth, int32_t frameHeight)
{
    auto* texture = new Texture(frameWidth * frames, frameHeight, 0);
    holder.addChild(texture);
    while (int32_t(texture->skins.size()) < frames)
        texture->skins.push_back(new Quad);
    for (int32_t i = 0; i < frames; ++i) {
        auto* frame = static_cast<Quad*>(texture->skins[size_t(i)]);
        frame->pTexture = texture;
        frame->setSourceRect(IntRect{i * frameWidth, 0, frameHeight, (i + 1) * frameWidth});
        const std::string number = std::to_string(i);
        resources.addResource(frame, name + u":" + std::u16string(number.begin(), number.end()));
    }
    resources.addResource(texture, name);
    return texture;
}

class SpriteSheet {
public:
    Texture* add(const std::u16string& name, int32_t frames, int32_t frameWidth, int32_t frameHeight)
    {
        return addTestSprite(resources, holder, name, frames, frameWidth, frameHeight);
    }

    int draws()
    {
        int count = 0;
        for (const std::string& call : graphics.device.calls)
            count += call.rfind("draw ", 0) == 0;
        graphics.device.calls.clear();
        return count;
    }

    TestGraphics<> graphics;
    ResourceManager resources;
    KivBase holder;
};
