#include "shell/GUItheme.h"

#include "core/FormatString.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/Texture.h"
#include "shell/MenuItem.h"

namespace {

// Frames a theme sprite must have: plain, highlighted, pressed.
constexpr size_t kThemeFrames = 3;

}  // namespace

// A theme is a matter of looks: a sprite missing from the archives costs the
// item its new look, never the game.
void GUItheme::applySprite(MenuItem* item, std::u16string_view textureName)
{
    const std::u16string name(textureName);
    auto* texture = dynamic_cast<Texture*>(ResourceManager::active()->find(false, name));
    if (!texture || texture->skins.size() < kThemeFrames) {
        Logger::logFrom(u"GUItheme::applySprite", formatString(u"Theme sprite '%s' is missing.", name));
        return;
    }
    item->setFrame(texture, item->frameMargins[0], item->frameMargins[1], item->frameMargins[2],
                   item->frameMargins[3]);
}

FontQuad* GUItheme::findFont(std::u16string_view name)
{
    return static_cast<FontQuad*>(ResourceManager::active()->find(true, std::u16string(name)));
}
