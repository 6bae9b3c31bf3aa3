/*
 * Turns Escape (ignored while a chat input is open) and bFinished into a close request. The
 * request goes to the world's root object with this overlay's UID, but only on ticks where the
 * network role has ticked.
 */
#include "shell/ContextOverlay.h"

#include "media/KivInput.h"
#include "net/NetRole.h"
#include "world/MyRootObject.h"

KIV_REGISTER_GAME_CLASS(ContextOverlay, ContextMenu, RuntimeClass::nameToClassID(u"ContextOverlay"))

ContextOverlay::ContextOverlay() = default;

MyRootObject* ContextOverlay::worldRoot()
{
    NetRole* role = NetRole::current();
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

bool ContextOverlay::isChatOpen()
{
    MyRootObject* root = worldRoot();
    return root && root->chatInput;
}

void ContextOverlay::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    KivInput* input = KivInput::active();
    if (!isChatOpen() && input && input->isNewlyPressed(KivInput::kKeyEscape))
        bCloseRequested = true;
    NetRole* role = NetRole::current();
    // Between network ticks the flags wait untouched until the next ticked frame.
    if (!role || !role->bTicked || !(bFinished || bCloseRequested))
        return;
    if (timeInState > closeDelay) {
        // Asked again at every network tick until the overlay is gone.
        if (MyRootObject* root = worldRoot())
            root->requestCloseOverlay(objectUID);
    } else {
        // Too early in the overlay's life: both flags are dropped, so the close is lost, not
        // delayed.
        bFinished = false;
        bCloseRequested = false;
    }
}
