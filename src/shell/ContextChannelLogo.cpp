/*
 * Shows the maker's logo, and the channel's logo beside it when that resource exists, as fading
 * sprites on black; the page deletes itself when closed.
 */
#include "shell/ContextChannelLogo.h"

#include "core/ResourceManager.h"
#include "media/FadingRenderable.h"
#include "media/Skin.h"
#include "media/Texture.h"

namespace {

FadingRenderable* makeLogo(const char16_t* frame, int32_t scaleMode, float x)
{
    auto* logo = new FadingRenderable;
    logo->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, frame)));
    logo->scaleMode = scaleMode;
    // Each sprite lasts 2.5 s, fading in over 0.25 s and out over 0.5 s, inside the page's 3.5 s.
    logo->lifetime = 2.5;
    logo->fadeIn = 0.25;
    logo->fadeOut = 0.5;
    logo->setPosition({x, 0.0f, 0.0f});
    return logo;
}

}  // namespace

ContextChannelLogo::ContextChannelLogo()
{
    bDeleteWhenClosed = true;
    bSkippable = true;
    bShowMousePointer = false;
    timeLimit = kShownFor;
    clearColor = 0xFF000000;
    FadingRenderable* maker = makeLogo(u"tovanel:0", Renderable::SCALE_KEEPING_PROPORTIONS, 0.0f);
    addChild(maker);
    // Looked up as optional, so a missing channel logo gives null; when it exists, the maker's
    // logo moves from the centre to x = -150.
    auto* channel = static_cast<Texture*>(ResourceManager::active()->find(false, u"channelLogo"));
    if (channel && !channel->skins.empty()) {
        maker->setPosition({-150.0f, 0.0f, 0.0f});
        addChild(makeLogo(u"channelLogo:0", Renderable::SCALE_AS_GIVEN, 150.0f));
    }
}
