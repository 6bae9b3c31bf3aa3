/*
 * Offers the control settings: four buttons, from the top touch screen, keyboard, first player's
 * and second player's controls, each opening its page through MenuPage::open.
 */
#include "shell/ContextControlOptions.h"

#include "shell/ContextKeyboardOptions.h"
#include "shell/ContextPlayerControls.h"
#include "shell/ContextTouchOptions.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"

namespace {

// Clearing the flag makes one click open one page; left set, the page would open again on every
// tick.
bool takeClick(MenuItemButton* button)
{
    if (!button->bClicked)
        return false;
    button->bClicked = false;
    return true;
}

}  // namespace

ContextControlOptions::ContextControlOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_CONTROLS);
    // Buttons stand at 2, 1, 0 and -1 item spacings, top to bottom.
    const float s = float(itemSpacing);
    auto button = [&](StringId caption, float y) {
        auto* item = new MenuItemButton(0.0f, y, 0.0f, MenuPage::text(caption), u"");
        addMenuItem(item);
        return item;
    };
    pTouchButton = button(STR_DEVICE_TOUCHSCREEN, 2.0f * s);
    pKeyboardButton = button(STR_DEVICE_KEYBOARD, s);
    pPlayerControlsButton = button(STR_CONTROLS0, 0.0f);
    pSecondPlayerControlsButton = button(STR_CONTROLS2, -s);
    MenuPage::addBackButton(*this);
}

void ContextControlOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (takeClick(pTouchButton))
        MenuPage::open(*this, new ContextTouchOptions);
    if (takeClick(pPlayerControlsButton))
        MenuPage::open(*this, new ContextPlayerControls(0));
    if (takeClick(pKeyboardButton))
        MenuPage::open(*this, new ContextKeyboardOptions);
    // The second player's page is the same class, given index 1.
    if (takeClick(pSecondPlayerControlsButton))
        MenuPage::open(*this, new ContextPlayerControls(1));
}
