/*
 * Builds the pause overlay with resume, quit and mute items. Resume sets bFinished, which
 * ContextOverlay turns into a close request. The first onActivate saves the cursor and input mode,
 * and a final onClose puts the cursor back. renderContents draws the game behind the menu, then
 * the local pointer layer and, in network games, the other players' pointers with their names.
 */
#include "shell/ContextPauseMenu.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextNetManager.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemConfigCheckBox.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(ContextPauseMenu, ContextOverlay, RuntimeClass::nameToClassID(u"ContextPauseMenu"))
KIV_SPAWNABLE(ContextPauseMenu)

namespace {

constexpr float kCheckBoxX = -103.0f;
constexpr int32_t kPauseNameAlignment = 3;

// Unlike takeOptionsClick, this assumes a button exists. Both buttons here are made in the
// constructor.
bool takePauseClick(MenuItemButton* button)
{
    if (!button->bClicked)
        return false;
    button->bClicked = false;
    return true;
}

// The screen stack the game's network manager stands on, or null.
ContextManager* screenStack()
{
    // The manager's parent is used only if it is a ContextManager. Its pointer layer is what this
    // menu draws and updates.
    ContextNetManager* manager = ContextNetManager::current();
    return manager ? dynamic_cast<ContextManager*>(manager->getParent()) : nullptr;
}

}  // namespace

ContextPauseMenu::ContextPauseMenu()
{
    const float s = float(itemSpacing);
    // The frame is kFrameSize wide and one item spacing less tall. Resume sits a row above quit,
    // and mute two rows below it.
    addChild(new ButtonFrame(0.0f, 0.0f, 0.0f, kFrameSize, kFrameSize - s, false, MenuPage::text(STR_PAUSED)));
    resumeButton = new MenuItemButton(0.0f, s, 0.0f, MenuPage::text(STR_RESUME), MenuPage::text(STR_RESUMEHINT));
    addMenuItem(resumeButton);
    quitButton =
        new MenuItemButton(0.0f, 0.0f, 0.0f, MenuPage::text(STR_QUITGAME), MenuPage::text(STR_QUITGAMEHINT));
    addMenuItem(quitButton);
    GameConfiguration* configuration = shellServices().pConfiguration;
    // Without a configuration the box is given a null target.
    auto* mute = new MenuItemConfigCheckBox(kCheckBoxX, -2.0f * s, 0.0f, MenuPage::text(STR_MUTEAUDIO),
                                            MenuPage::text(STR_MUTEAUDIOHINT),
                                            configuration ? &configuration->bMuteAudio : nullptr);
    mute->captionLocation = MenuItem::CAPTION_RIGHT;
    addMenuItem(mute);
}

void ContextPauseMenu::tickContents(double time, double dt)
{
    ContextOverlay::tickContents(time, dt);
    // bFinished is set after the base tick has run, so ContextOverlay reads it on a later tick.
    if (takePauseClick(resumeButton))
        bFinished = true;
    // A click in the menu's first moment is taken and does nothing: it was
    // meant for the game.
    if (takePauseClick(quitButton) && timeInState > closeDelay)
        if (NetRole* role = NetRole::current())
            role->quitReason = NetRole::QUIT_USER;
}

void ContextPauseMenu::onActivate(bool first)
{
    ContextOverlay::onActivate(first);
    KivInput* input = KivInput::active();
    // Only the first activation saves, so later activations keep the cursor from when the menu
    // opened.
    if (first && input) {
        savedCursorPosition = input->cursor;
        savedInputMode = input->inputMode;
    }
}

void ContextPauseMenu::onClose(bool closed)
{
    ContextOverlay::onClose(closed);
    KivInput* input = KivInput::active();
    // Touch input has no cursor to restore, and a close that is not final leaves the cursor where
    // it is.
    if (!closed || !input || savedInputMode == KivInput::INPUT_TOUCH)
        return;
    input->setCursorPosition(savedCursorPosition.x, savedCursorPosition.y, savedCursorPosition.z);
    // The pointer layer is updated from the restored cursor at once.
    if (ContextManager* stack = screenStack(); stack && stack->pPointerLayer)
        stack->pPointerLayer->updatePointerPosition();
}

void ContextPauseMenu::renderContents()
{
    // A game controller that is a Context is drawn as a full frame; otherwise its own render is
    // called.
    MyRootObject* root = worldRoot();
    if (root && root->gameController) {
        if (auto* scene = dynamic_cast<Context*>(root->gameController))
            scene->renderFrame();
        else
            root->gameController->render();
    }
    ContextMenu::renderContents();
    // The pointer layer is drawn after the menu, so it shows on top.
    if (ContextManager* stack = screenStack(); stack && stack->pPointerLayer)
        stack->pPointerLayer->renderFrame();
    renderOtherPointers();
}

void ContextPauseMenu::renderOtherPointers()
{
    NetRole* role = NetRole::current();
    MyRootObject* root = worldRoot();
    // Local and hosted games draw no other pointers, while playback and other network game types
    // do.
    if (!role || !root || !root->playerInfoList || role->gameType == NetRole::GAME_LOCAL ||
        role->gameType == NetRole::GAME_HOSTED)
        return;
    ResourceManager* resources = ResourceManager::active();
    // The skin and the font are looked up on their own. If one is missing, only its part is
    // skipped.
    auto* pointerSkin = resources ? dynamic_cast<Skin*>(resources->find(false, u"mousePointer:0")) : nullptr;
    auto* font = resources ? dynamic_cast<FontQuad*>(resources->find(false, u"fontSmall")) : nullptr;
    const bool bPlayback = role->gameType == NetRole::GAME_PLAYBACK;
    for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next()) {
        auto* player = dynamic_cast<PlayerInfo*>(walk.current());
        // Outside playback, players with this host's hostUID are skipped. In playback every
        // player's pointer is drawn.
        if (!player || (!bPlayback && player->hostID == role->hostUID))
            continue;
        const Vec3 at = player->remotePointer;
        if (pointerSkin) {
            Renderable mark;
            mark.setSkin(pointerSkin);
            mark.setPosition(at);
            mark.render();
        }
        if (font)
            font->drawText({at.x + kNameOffsetX, at.y + kNameOffsetY, at.z},
                           PlayerInfo::playerID2color(player->playerID), kPauseNameAlignment, player->name);
    }
}
