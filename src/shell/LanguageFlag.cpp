/*
 * A language flag is a text-less menu item whose own skin is the flag picture; its child shows a
 * highlight picture taken from the next skin of the same texture. Each tick makes the highlight
 * fully opaque while the pointer is over the flag and half transparent otherwise. A press of the
 * first pointer over the flag sets the default language and finishes the last screen on the stack.
 */
#include "shell/LanguageFlag.h"

#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/Context.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Skin.h"
#include "media/Texture.h"

namespace {

constexpr uint32_t kDimHighlight = 0x80FFFFFF;

}  // namespace

LanguageFlag::LanguageFlag(int32_t language, int32_t skinIndex)
    : MenuItem(0.0f, 0.0f, 0.0f, u"", u""), languageIndex(language), pHighlight(new Renderable)
{
    auto* tex = static_cast<Texture*>(ResourceManager::active()->find(true, u"languageFlags"));
    KIV_ASSERT(skinIndex >= 0);
    // Flag k uses skins 2k and 2k + 1, so the texture needs at least 2k + 2 skins.
    KIV_ASSERT(2 * size_t(skinIndex) + 1 < tex->skins.size());
    // A flag has no frame of its own: the flag picture is its shape.
    if (bOwnsSkin && pSkin)
        pSkin->destroy();
    bOwnsSkin = false;
    pSkin = nullptr;
    setSkin(tex->skins[2 * size_t(skinIndex)]);
    pHighlight->setSkin(tex->skins[2 * size_t(skinIndex) + 1]);
    // Dim until a tick finds the pointer over it: the screen is drawn once
    // before its first tick.
    pHighlight->color = kDimHighlight;
    addChild(pHighlight);
    bHasInvXform = true;
}

Vec3 LanguageFlag::getNavigationPoint(int index)
{
    if (index != 0)
        return {-1.0f, -1.0f, -1.0f};
    auto* screen = dynamic_cast<Context*>(getParent());
    return screen ? screen->screenPointFor(position) : position;
}

void LanguageFlag::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    bHovered = isPointerOver();
    // Only the alpha byte changes: 0xFF while hovered, 0x80 otherwise; the colour bytes stay.
    pHighlight->color = (pHighlight->color & 0x00FFFFFF) | (bHovered ? 0xFF000000u : kDimHighlight & 0xFF000000u);
    InputPointer* first = kiv->pKivInput ? kiv->pKivInput->getPointer(0) : nullptr;
    if (bHovered && first && first->bPressed) {
        kiv->defaultLanguage = languageIndex;
        // The stack is the parent of the flag's screen, and its last child is the screen on top.
        if (Context* stack = screenStack())
            if (auto* top = static_cast<Context*>(stack->getLastChild()))
                top->bFinished = true;
    }
}

void LanguageFlag::render()
{
    Renderable::render();
    KivBase::render();
}
