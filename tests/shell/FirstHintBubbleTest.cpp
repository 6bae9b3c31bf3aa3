// The first hint of a mouse player's game, on the program as main assembles
// it, headless: his pointer rests at the bottom right, where the story's Next
// button is, so his ship starts in that corner and its bubble, which grows to
// the right, has to keep inside the view. With several ships about, the tail
// is how a player tells who speaks: for as long as the hint shows, the tail's
// tip is drawn on the speaking ship, at a bottom corner of the bubble's frame
// as the device drew it.

#include "engine/ContextManager.h"
#include "headless/HeadlessGame.h"
#include "media/KivGraphics.h"
#include "media/Skin.h"
#include "media/VertexBuffer.h"
#include "net/NetRole.h"
#include "platform/Window.h"
#include "shell/ContextNetManager.h"
#include "shell/GameClient.h"
#include "shell/ShellServices.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/ShipLooks.h"
#include "world/SpeechBubble.h"

#include "support/PointerAtTheCorner.h"
#include "support/RoleScope.h"
#include "support/ShownTexts.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class FirstHintBubbleTest : public testing::Test {
protected:
    bool runUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (!program.frame())
                return false;
        }
        return done();
    }
    GameClient* client() const
    {
        ContextNetManager* manager = ContextNetManager::current();
        return manager ? manager->client.get() : nullptr;
    }
    MyRootObject* clientRoot() const { return client() ? dynamic_cast<MyRootObject*>(client()->root) : nullptr; }
    bool storyShowing() const { return clientRoot() && clientRoot()->contextOverlay; }
    // This computer's ship, in the client's world.
    PlayerObject* ownShip() const
    {
        RoleScope asClient(*client());
        PlayerInfo* player = clientRoot() ? clientRoot()->findPlayerInfoByHostID(client()->hostUID) : nullptr;
        return player ? player->getShip() : nullptr;
    }

    TemporaryDataHome dataHome;
    HeadlessProgram program;
};

// The box of the frame's last draw: the bubble's buffer in the bubble's
// colour, its corners around where the transform moved it.
bool drawnFrameBox(const RecordingGraphicsBackend& device, const SpeechBubble& bubble, RectF& box)
{
    bool bFound = false;
    for (const DeviceDraw& draw : drawsOf(device)) {
        if (draw.buffer != bubble.pSkin->vertexBuffer.dxVBuffer || draw.colour != bubble.color)
            continue;
        box = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const RenderVertex& corner : device.vertexBuffers.at(draw.buffer)) {
            box.x0 = std::min(box.x0, draw.x + corner.x);
            box.y0 = std::min(box.y0, draw.y + corner.y);
            box.x1 = std::max(box.x1, draw.x + corner.x);
            box.y1 = std::max(box.y1, draw.y + corner.y);
        }
        bFound = true;
    }
    return bFound;
}

}  // namespace

TEST_F(FirstHintBubbleTest, WithThePointerAtTheBottomRightTheTailPointsAtTheShip)
{
    ASSERT_EQ(program.startToMainMenu("Tester"), "");
    movePointerToTheBottomRight(program.platform.headlessWindow);
    shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    ASSERT_TRUE(runUntil([&] { return storyShowing(); }, 3000)) << "a new game opens with its story";
    ASSERT_TRUE(runUntil([&] { return !storyShowing(); }, 60000)) << "the story ends by itself";
    program.platform.recordingDevice.bKeepCallLines = true;

    PlayerObject* ship = nullptr;
    SpeechBubble* bubble = nullptr;
    auto saying = [&] {
        ship = ownShip();
        bubble = ship && ship->looks() ? &ship->looks()->speechBubble : nullptr;
        return bubble && bubble->timeLeft > 0.0;
    };
    ASSERT_TRUE(runUntil(saying, 1000)) << "the ship says the first hint";
    const float right = float(KivGraphics::activeDesignWidth()) / 2.0f;
    EXPECT_GT(ship->position.x, right - 100.0f) << "the ship starts under the pointer, at the right";
    ASSERT_NE(ship->looks()->shipSprite.pSkin, nullptr);
    // The ship's hull reaches this far from its centre.
    const float reach = ship->looks()->shipSprite.pSkin->width / 2.0f;

    int framesShown = 0;
    for (; saying(); ++framesShown) {
        ASSERT_TRUE(program.frame());
        RectF frame;
        if (!drawnFrameBox(program.platform.recordingDevice, *bubble, frame))
            continue;
        const Vec3 tip = bubble->drawnTailTip;
        const float fromShip = std::hypot(tip.x - ship->position.x, tip.y - ship->position.y);
        ASSERT_LE(fromShip, reach) << "the tail's tip at " << tip.x << ", " << tip.y << " points at the ship at "
                                   << ship->position.x << ", " << ship->position.y;
        const float inset = SpeechBubble::kTailTipInset;
        const bool bAtACorner = std::fabs(tip.x - (frame.x0 + inset)) < 0.5f || std::fabs(tip.x - (frame.x1 - inset)) < 0.5f;
        ASSERT_TRUE(bAtACorner && std::fabs(tip.y - (frame.y0 + SpeechBubble::kTailTipRise)) < 0.5f)
            << "the tip at " << tip.x << ", " << tip.y << " is at a bottom corner of the frame drawn from " << frame.x0
            << ", " << frame.y0 << " to " << frame.x1 << ", " << frame.y1;
        ASSERT_LE(frame.x1, right) << "the bubble is drawn whole";
    }
    EXPECT_GT(framesShown, 100) << "the hint shows for a while";
}
