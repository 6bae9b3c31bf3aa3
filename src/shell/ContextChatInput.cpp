/*
 * Builds the chat panel from a frame and an edit box that writes into message; each tick checks
 * key releases to send or drop the line.
 */
#include "shell/ContextChatInput.h"

#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextOverlay.h"
#include "shell/MenuItemEditBox.h"
#include "shell/MenuPage.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"

namespace {

constexpr float kFrameSideRoom = 100.0f;
constexpr float kFrameHeight = 140.0f;
constexpr float kBoxX = 75.0f;
constexpr float kBoxRise = 30.0f;

// Down in the previous frame and up in this one.
bool wasReleased(int key)
{
    KivInput* input = KivInput::active();
    return input && input->wasKeyDown(key) && !input->isKeyDown(key);
}

}  // namespace

ContextChatInput::ContextChatInput()
{
    const KivGraphics* graphics = KivGraphics::active();
    const float width = float(graphics->designWidth);
    const float height = float(graphics->designHeight);
    // The frame is centred at y = -height / 2; with a design height of 600 the box sits kBoxRise
    // above that, at y = -270.
    addChild(new ButtonFrame(0.0f, -height / 2.0f, 0.0f, width - kFrameSideRoom, kFrameHeight, false, u""));
    auto* box = new MenuItemEditBox(kBoxX, kBoxRise - height / 2.0f, 0.0f, MenuPage::text(STR_SENDCHATMESSAGE), u"",
                                    kMaxLength, &message);
    box->setFrameWidth(int32_t(width / 2.0f));
    box->bForceHover = true;
    addChild(box);
}

void ContextChatInput::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    if (wasReleased(KivInput::kKeyReturn)) {
        MyRootObject* root = ContextOverlay::worldRoot();
        // An empty message, no root or no local player sends nothing, yet Return still finishes
        // the input.
        PlayerInfo* own = root && !message.empty() ? root->findLocalPlayerInfo() : nullptr;
        if (own)
            own->sendChatMessage(message);
        bFinished = true;
    }
    if (wasReleased(KivInput::kKeyEscape))
        bFinished = true;
}
