/*
 * Shows the player profiles over the screen below, with add, delete and done buttons.
 * renderContents draws one row per profile, and tickContents makes a row current when a pointer
 * presses on it. Add puts an escapable ContextPlayerName on the parent screen stack, and delete
 * removes the current profile, with the button given a confirmation text.
 */
#include "shell/ContextPlayers.h"

#include "app/Global.h"
#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "media/FontQuad.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/Sound.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextPlayerName.h"
#include "shell/GUItheme.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/ProfileListItem.h"
#include "text/Language.h"

#include <cmath>

namespace {

constexpr uint32_t kCurrent = 0xFFFFFFFF;
constexpr uint32_t kOther = 0xFF80C0FF;
constexpr int32_t kSystemFont = 512;
constexpr int32_t kLeftCentred = 18;
constexpr int32_t kRightCentred = 24;
constexpr int32_t kCentred = 20;

std::u16string playersText(StringId id)
{
    return kiv->pLanguage->getText(id);
}

bool isRightToLeft()
{
    return kiv->pLanguage->isRightToLeft();
}

bool pointerPressed()
{
    KivInput* input = kiv->pKivInput.get();
    // Pointers are asked by number, 0, 1 and on, until getPointer returns null, and any pressed
    // one counts.
    for (int n = 0; InputPointer* pointer = input ? input->getPointer(n) : nullptr; ++n)
        if (pointer->bPressed)
            return true;
    return false;
}

}  // namespace

ContextPlayers::ContextPlayers()
{
    bDeleteWhenClosed = true;
    // d mirrors the x of the add and done buttons, so they change sides with the layout direction.
    const float d = layoutDirectionF;
    static_cast<Sound*>(ResourceManager::active()->find(true, u"pop"))->play();
    addChild(new ButtonFrame(0.0f, 0.0f, 0.0f, 640.0f, 384.0f, true, playersText(STR_PLAYERS)));
    pAddButton = new MenuItemButton(-170.0f * d, -128.0f, 0.0f, playersText(STR_ADDPLAYER), u"");
    pAddButton->setFrameWidth(160);
    addMenuItem(pAddButton);
    pDeleteButton = new MenuItemButton(0.0f, -128.0f, 0.0f, playersText(STR_DELETEPLAYER), u"");
    pDeleteButton->setFrameWidth(160);
    pDeleteButton->confirmText = playersText(STR_CONFIRM);
    addMenuItem(pDeleteButton);
    auto* done = new MenuItemBackButton(170.0f * d, -128.0f, 0.0f, playersText(STR_DONE), u"");
    done->setFrameWidth(160);
    addMenuItem(done);
    addMenuItem(new ProfileListItem);
}

// Row n covers y from kFirstRowTop - n * kRowHeight down to one row height lower, that lower edge
// excluded. A point on a boundary belongs to the row below, and a point outside kRowLeft to
// kRowRight returns -1.
int ContextPlayers::rowAt(const Vec3& point, int rows)
{
    if (point.x < kRowLeft || point.x >= kRowRight)
        return -1;
    for (int row = 0; row < rows; ++row) {
        const float top = kFirstRowTop - kRowHeight * float(row);
        if (point.y <= top && point.y > top - kRowHeight)
            return row;
    }
    return -1;
}

void ContextPlayers::tickContents(double now, double step)
{
    ProfileManager& profiles = Global::active()->profiles;
    // The disabled states are set before the base tick. Delete needs two profiles, so this page
    // never removes the last one.
    pAddButton->bDisabled = profiles.countProfiles() > kMostToAdd;
    pDeleteButton->bDisabled = profiles.countProfiles() < 2;
    ContextMenu::tickContents(now, step);
    if (pAddButton->bClicked) {
        // When the parent is not a ContextManager, the click is simply cleared.
        if (auto* stack = dynamic_cast<ContextManager*>(getParent()))
            stack->appendChild(new ContextPlayerName(true));
    } else if (pDeleteButton->bClicked) {
        profiles.deleteProfile(profiles.currentProfileIndex);
    }
    pAddButton->bClicked = false;
    pDeleteButton->bClicked = false;
    // A press counts on every tick it lasts, not only when it begins, and each time it makes the
    // row current and calls onCurrentProfileChanged.
    if (pointerPressed()) {
        const int row = rowAt(pointerPosition, profiles.countProfiles());
        if (row >= 0) {
            profiles.currentProfileIndex = row;
            profiles.onCurrentProfileChanged();
        }
    }
}

void ContextPlayers::renderContents()
{
    // The screen below is drawn first, so this page appears over it.
    if (pPrev)
        static_cast<Context*>(pPrev)->renderFrame();
    ContextMenu::renderContents();
    ProfileManager& profiles = Global::active()->profiles;
    FontQuad* font = GUItheme::findFont(u"fontMedium");
    const bool bRightToLeft = isRightToLeft();
    for (int row = 0; row < profiles.countProfiles(); ++row) {
        // Each name's y is half a row below its row's top, in the middle of the band rowAt tests.
        const float y = kFirstRowTop - kRowHeight / 2.0f - kRowHeight * float(row);
        const bool bCurrent = row == profiles.currentProfileIndex;
        // Right-to-left text is anchored at kRowRight with the right-hand alignment, and other
        // text at kRowLeft.
        font->drawText({bRightToLeft ? kRowRight : kRowLeft, y, 0.0f}, bCurrent ? kCurrent : kOther,
                       (bRightToLeft ? kRightCentred : kLeftCentred) | kSystemFont, profiles.getProfileName(row));
        // Only the current profile gets the marker, at x 165 or -160 depending on the direction.
        if (bCurrent)
            font->drawText({bRightToLeft ? 165.0f : -160.0f, y, 0.0f}, kCurrent, kCentred, std::u16string(1, char16_t(1)));
    }
}
