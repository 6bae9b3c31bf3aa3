/*
 * Turns a press and release of the first pointer into a click, going through a yes/no pop-up first
 * when a confirmation text is set. The press claims the pointer by storing the button in its
 * handled field, and only the claiming button acts on the release. askFirst hands the pop-up the
 * address of confirmResult. tick checks that field on every frame, clicks when it reads 0 and then
 * sets it back to -1.
 */
#include "shell/MenuItemButton.h"

#include "core/ResourceManager.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "shell/ContextPopup.h"
#include "text/Language.h"

MenuItemButton::MenuItemButton(float x, float y, float z, std::u16string caption, std::u16string hint)
    : MenuItem(x, y, z, std::move(caption), std::move(hint))
{
    auto* texture = static_cast<Texture*>(ResourceManager::active()->find(true, std::u16string(kButtonFrame)));
    setFrame(texture, 25, 0, 0, 25);
    setFrameWidth(kDefaultFrameWidth);
    captionLocation = CAPTION_CENTRE;
}

// The first pointer is the button's from the frame it goes down on the
// button, so that only the button it went down on can click.
void MenuItemButton::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (bDisabled || bHidden)
        return;
    KivInput* input = KivInput::active();
    InputPointer* first = input ? input->getPointer(0) : nullptr;
    if (first && bHovered && first->bPressed && !first->handled)
        first->handled = this;
    // A release counts when the pointer never moved, or when it moved but came up over the button.
    if (first && first->bReleased && first->handled == this && (!first->bMoved || bHovered)) {
        if (!confirmTitle.empty() || !confirmText.empty())
            askFirst();
        else
            onClick();
    }
    // This check runs after the disabled or hidden early return, so an answer stays pending while
    // the button is disabled or hidden.
    if (confirmResult == 0) {
        onClick();
        confirmResult = -1;
    }
}

void MenuItemButton::askFirst()
{
    Context* stack = screenStack();
    if (!stack)
        return;
    const Language& language = *Language::active();
    auto* popup = new ContextPopup;
    popup->title = confirmTitle;
    popup->body = confirmText;
    popup->firstButtonText = language.getText(STR_YES);
    popup->secondButtonText = language.getText(STR_NO);
    popup->pResult = &confirmResult;
    popup->build();
    stack->appendChild(popup);
}
