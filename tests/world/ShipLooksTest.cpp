/*
 * Checks ShipLooks, the sprites drawn with a ship: its banked frame, exhaust flame and puffs, side
 * flares, steering marker and speech bubble. The fixture registers test sprites with sizes of
 * their own, and drawnTextures reads the test device's call log back as the sequence of textures
 * drawn. The first tests drive a ShipLooks directly with fly, which takes a Flight and two times,
 * and read back positions, scales and skins. The last two run a lockstep world and check the looks
 * each client keeps for every ship, the chat bubble and the marker.
 */
#include "world/ShipLooks.h"

#include "WorldFonts.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"
#include "media/Texture.h"
#include "support/Angles.h"
#include "support/LockstepWorld.h"
#include "world/PlayerEffect.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The ship's sprites at sizes of their own, so that each draw tells by its
// texture which part it drew.
class ShipLooksTest : public GameFontTest {
protected:
    ShipLooksTest()
    {
        // Arguments are sprite name, frame count, width and height; the flame's frames are picked
        // by player and the ship's five by bank.
        ship = addTestSprite(fixture.resources, sprites, u"spaceship", 5, 48, 48);
        flame = addTestSprite(fixture.resources, sprites, u"exhaustSpaceship", 4, 32, 16);
        puff = addTestSprite(fixture.resources, sprites, u"circleBlur", 5, 16, 16);
        predictor = addTestSprite(fixture.resources, sprites, u"networkPredictor", 1, 32, 32);
        // The bubble is looked up, not added, so it uses the texture the resources already hold
        // under that name.
        bubble = static_cast<Texture*>(fixture.resources.find(true, u"gui-game-speechBubble"));
    }

    // The textures of the draws since the last call, one entry per run of
    // draws with the same texture.
    std::vector<uint64_t> drawnTextures()
    {
        // One entry per run of draws: setTexture 7, draw, draw, setTexture 9, draw gives {7, 9},
        // while 7, 9, 7 in turn keeps all three. A draw before any setTexture is recorded as 0.
        // The 11 skipped characters are the prefix "setTexture ".
        std::vector<uint64_t> drawn;
        uint64_t current = 0;
        for (const std::string& call : fixture.test.device.calls) {
            if (call.rfind("setTexture ", 0) == 0)
                current = std::stoull(call.substr(11));
            else if (call.rfind("draw ", 0) == 0 && (drawn.empty() || drawn.back() != current))
                drawn.push_back(current);
        }
        // Clearing the log makes each call report only the draws made since the previous call.
        fixture.test.device.calls.clear();
        return drawn;
    }

    static ShipLooks::Flight flying(Vec3 at, float tilt, float thrust)
    {
        // Fields other than at, tilt and thrust keep the Flight's defaults.
        ShipLooks::Flight flight;
        flight.at = at;
        flight.tilt = tilt;
        flight.thrust = thrust;
        return flight;
    }

    Texture* ship;
    Texture* flame;
    Texture* puff;
    Texture* predictor;
    Texture* bubble;
};

}  // namespace

TEST_F(ShipLooksTest, PartsStandAroundTheShipAsItFlies)
{
    ShipLooks looks(2);
    EXPECT_EQ(looks.exhaust.pSkin, flame->skins[2]) << "the flame in the player's colour";
    EXPECT_EQ(looks.leftFlare.pSkin, flame->skins[2]);
    EXPECT_EQ(looks.rightFlare.pSkin, flame->skins[2]);
    EXPECT_EQ(looks.leftFlare.color, 0x80FFFFFFu);

    // Banked halfway right: u = 0.75.
    looks.fly(flying({100, 50, 0}, 0.5f, 2.0f), 1.0, 0.01);
    // The exhaust sits 12 below the ship, at 50 - 12 = 38.
    EXPECT_FLOAT_EQ(looks.exhaust.position.x, 100.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.position.y, 38.0f);
    // At this bank the flares are not symmetric: the left sits 18.5 left of and 17 below the ship,
    // the right 23.5 right of and 21 below it.
    EXPECT_FLOAT_EQ(looks.leftFlare.position.x, 81.5f);
    EXPECT_FLOAT_EQ(looks.leftFlare.position.y, 33.0f);
    EXPECT_FLOAT_EQ(looks.rightFlare.position.x, 123.5f);
    EXPECT_FLOAT_EQ(looks.rightFlare.position.y, 29.0f);
    for (const Renderable* flare : {&looks.leftFlare, &looks.rightFlare}) {
        EXPECT_FLOAT_EQ(flare->rotation.z, kPi / 2);
        EXPECT_FLOAT_EQ(flare->scale.x, 0.5f) << "as long as the bank";
        EXPECT_FLOAT_EQ(flare->scale.y, 0.1f);
    }
    // The bubble stands 10 right of and 10 above the ship.
    EXPECT_FLOAT_EQ(looks.speechBubble.position.x, 110.0f);
    EXPECT_FLOAT_EQ(looks.speechBubble.position.y, 60.0f);

    // Thrust 2 widens the puffs' band and sends them twice as far; the flame
    // is as long as the band is wide.
    EXPECT_FLOAT_EQ(looks.exhaust.thrust, 2.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.flameScaleX, 2.0f);
    // The band's 32 is twice the 16 seen at thrust 1, and the distance of 120 is twice the 60 seen
    // below.
    EXPECT_FLOAT_EQ(looks.exhaust.puffSpread, 32.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.flameScaleY, 2.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.puffDistance, 120.0f);
    // At rest the band stays 16 wide.
    looks.fly(flying({100, 50, 0}, 0.0f, 1.0f), 1.01, 0.01);
    EXPECT_FLOAT_EQ(looks.exhaust.puffSpread, 16.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.flameScaleY, 1.0f);
    EXPECT_FLOAT_EQ(looks.exhaust.puffDistance, 60.0f);
    EXPECT_FLOAT_EQ(looks.leftFlare.scale.x, 0.0f) << "no streaks while level";
}

TEST_F(ShipLooksTest, BankingPicksAFrameAndMirrorsTheLeftAndLevelOnes)
{
    ShipLooks looks(0);
    struct Case {
        float tilt;
        int32_t frame;
        bool bMirrored;
    };
    // Five frames: k = int(4 tilt).
    for (const Case& c : {Case{0.0f, 0, true}, Case{0.2f, 0, true}, Case{0.25f, 1, false}, Case{0.5f, 2, false},
                          Case{-0.5f, 2, true}, Case{0.99f, 3, false}, Case{1.0f, 4, false}, Case{-1.0f, 4, true}}) {
        // A negative tilt uses its size and mirrors the frame: -0.5 gives int(2), so frame 2 with
        // scale.x -1. Level counts as mirrored, and 0.2 stays on frame 0 since int(0.8) is 0.
        looks.fly(flying({0, 0, 0}, c.tilt, 1.0f), 0.0, 0.01);
        EXPECT_EQ(looks.shipSprite.pSkin, ship->skins[size_t(c.frame)]) << c.tilt;
        EXPECT_EQ(looks.shipSprite.scale.x, c.bMirrored ? -1.0f : 1.0f) << c.tilt;
    }
}

TEST_F(ShipLooksTest, StreaksOnlyFromDetailOne)
{
    ShipLooks looks(1);
    ShipLooks::Flight flight = flying({0, 0, 0}, 0.5f, 1.0f);
    flight.detail = 0;
    looks.fly(flight, 0.0, 0.01);
    // Dropping the calls made by fly leaves only what renderFlares draws.
    fixture.test.device.calls.clear();
    looks.renderFlares();
    EXPECT_TRUE(drawnTextures().empty());
    flight.detail = 1;
    looks.fly(flight, 0.01, 0.01);
    looks.renderFlares();
    // Both flares draw with the flame's texture, so they show as one run.
    EXPECT_EQ(drawnTextures(), std::vector<uint64_t>{flame->dxTexture});
}

// The ship draws its marker first, then what is behind it, its flame, its
// guns, its streaks, itself, what is in front of it and its bubble on top.
TEST_F(ShipLooksTest, TheShipDrawsItsPartsInOrderWhereItStands)
{
    Texture* behind = addTestSprite(fixture.resources, sprites, u"behindEffect", 1, 40, 40);
    Texture* front = addTestSprite(fixture.resources, sprites, u"frontEffect", 1, 40, 40);
    PlayerInfo player;
    // Player 1's colour: the exhaust takes flame skin 1.
    player.playerID = 1;
    PlayerObject craft;
    craft.owner2.setTarget(&player);
    craft.state = PlayerObject::STATE_PLAYING;
    craft.setPosition({100, 50, 0});
    auto* specials = new KivBase;  // the ship's to destroy
    craft.specialsLink.setTarget(specials);
    auto* shield = new PlayerEffect;
    // Flagged to draw behind; the expected order puts it before the ship even though it is added
    // after the gift, which draws in front.
    shield->bDrawBehind = true;
    shield->setSkin(static_cast<Skin*>(fixture.resources.find(true, u"behindEffect:0")));
    auto* gift = new PlayerEffect;
    gift->setSkin(static_cast<Skin*>(fixture.resources.find(true, u"frontEffect:0")));
    specials->addChild(gift);
    specials->addChild(shield);

    ShipLooks* looks = craft.looks();
    ASSERT_NE(looks, nullptr) << "a machine that draws has looks";
    EXPECT_EQ(looks->exhaust.pSkin, flame->skins[1]);
    looks->bShowPredictor = true;
    // The marker goes to (120, 90), away from the ship at (100, 50), so the two centres can be
    // told apart.
    looks->placePredictor({120, 90, 0});
    looks->say(u"Hi there", 0.0);
    for (int i = 0; i < 100; ++i)  // every puff has left the flame
        looks->fly(flying(craft.position, 0.5f, 1.0f), 0.01 * i, 0.01);
    looks->follow(craft.xform);

    fixture.test.device.calls.clear();
    fixture.quads().clear();
    craft.render();
    const std::vector<uint64_t> order = drawnTextures();
    ASSERT_GT(order.size(), 8u) << "the bubble's text over its frame";
    const std::vector<uint64_t> expected{predictor->dxTexture, behind->dxTexture, flame->dxTexture,
                                         puff->dxTexture,      flame->dxTexture,  ship->dxTexture,
                                         front->dxTexture,     bubble->dxTexture};
    // Only the first eight runs are compared. The flame texture shows twice, once for the exhaust
    // and once for the flares, which draw with it as the streak test shows.
    EXPECT_EQ(std::vector<uint64_t>(order.begin(), order.begin() + 8), expected);

    // The sprite stands on the ship, the marker where the player steers.
    auto centreOf = [&](uint64_t texture) {
        // Quads are read with y upwards: the centre is left plus half the width and top minus half
        // the height. A texture never drawn gives a far-off point, so the checks below fail.
        for (const DrawnQuad& quad : fixture.quads())
            if (quad.texture == texture)
                return Vec3{quad.left + quad.width / 2, quad.top - quad.height / 2, 0.0f};
        return Vec3{-1e6f, -1e6f, 0.0f};
    };
    EXPECT_FLOAT_EQ(centreOf(ship->dxTexture).x, 100.0f);
    EXPECT_FLOAT_EQ(centreOf(ship->dxTexture).y, 50.0f);
    EXPECT_FLOAT_EQ(centreOf(predictor->dxTexture).x, 120.0f);
    EXPECT_FLOAT_EQ(centreOf(predictor->dxTexture).y, 90.0f);

    // Outside play the ship shows nothing.
    craft.state = PlayerObject::STATE_DYING;
    craft.render();
    EXPECT_TRUE(drawnTextures().empty());
}

// In a network game on machines that draw: each client shows every ship with
// its looks, placed where that client shows the ship, and the bubble of the
// ship whose player chats shows the line on every client.
TEST_F(ShipLooksTest, EveryClientShowsEachShipAndWhatItsPlayerSays)
{
    LockstepWorld world(2, NetRole::GAME_LAN);
    world.controls(0).pointerX = -100.0f;
    world.controls(1).pointerX = 100.0f;
    ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0));
    ASSERT_TRUE(world.runUntil([&] {
        return world.ship(0)->state == PlayerObject::STATE_PLAYING && world.ship(1)->state == PlayerObject::STATE_PLAYING;
    }, 20.0));
    // The chat is sent from client 0's role, for player 0 as that client sees it.
    world.asRole(*world.clients[0], [&] { world.player(0, world.clients[0].get())->sendChatMessage(u"hello"); });

    auto said = [](ShipLooks& looks) {
        std::u16string text;
        // A bubble whose time is up, or one with no paragraph, counts as saying nothing.
        if (looks.speechBubble.timeLeft <= 0.0 || !looks.speechBubble.paragraph)
            return text;
        // Joins the text of each segment of each line in the paragraph, in order.
        for (KivBase* l = looks.speechBubble.paragraph->getFirstChild(); l; l = static_cast<KivBase*>(l->pNext))
            for (KivBase* r = l->getFirstChild(); r; r = static_cast<KivBase*>(r->pNext))
                text += static_cast<TextSegment*>(r)->text;
        return text;
    };
    // Waits until every client, not just the sender, shows the line over ship 0.
    ASSERT_TRUE(world.runUntil([&] {
        for (auto& client : world.clients)
            if (said(*world.ship(0, client.get())->looks()) != u"hello")
                return false;
        return true;
    }, 10.0));
    for (auto& client : world.clients) {
        for (int i = 0; i < 2; ++i) {
            PlayerObject* ship = world.ship(i, client.get());
            ShipLooks& looks = *ship->looks();
            EXPECT_EQ(looks.exhaust.pSkin, flame->skins[size_t(world.player(i, client.get())->playerID)]);
            EXPECT_FLOAT_EQ(looks.exhaust.position.x, ship->position.x);
            // The looks follow the position this client shows, which can differ from one client to
            // another.
            EXPECT_FLOAT_EQ(looks.exhaust.position.y, ship->position.y - 12.0f);
            EXPECT_FLOAT_EQ(looks.speechBubble.position.x, ship->position.x + 10.0f);
        }
        EXPECT_EQ(said(*world.ship(1, client.get())->looks()), u"") << "the other ship says nothing";
    }
    EXPECT_EQ(world.settle(), "");
}

// In an internet game a client marks where its player steers, since its
// ship shows that a ping later; no other ship carries the mark, and no
// other kind of game shows it.
TEST_F(ShipLooksTest, OnlyTheOwnShipOfAnInternetGameMarksWhereItIsSteered)
{
    struct Case {
        const char* name;
        int32_t gameType;
        bool bMarked;
    };
    const Case cases[] = {
        {"a game alone", NetRole::GAME_LOCAL, false},
        {"a local network game", NetRole::GAME_LAN, false},
        {"an internet game", NetRole::GAME_INTERNET, true},
    };
    for (const Case& c : cases) {
        // Each case starts a fresh world with the game type under test.
        LockstepWorld world(2, c.gameType);
        world.controls(0).pointerX = -120.0f;
        world.controls(1).pointerX = 150.0f;
        ASSERT_TRUE(world.runUntil([&] { return world.allJoined(); }, 20.0)) << c.name;
        ASSERT_TRUE(world.runUntil([&] {
            for (NetRole* role : world.roles())
                for (int i = 0; i < 2; ++i)
                    if (world.ship(i, role)->state != PlayerObject::STATE_PLAYING)
                        return false;
            return true;
        }, 20.0)) << c.name;
        NetRole& client = *world.clients[0];
        // Once all ships play, the steering point jumps to (80, -40) for a single frame.
        world.controls(0).pointerX = 80.0f;
        world.controls(0).pointerY = -40.0f;
        world.frame();

        for (int i = 0; i < 2; ++i) {
            PlayerObject* ship = world.ship(i, &client);
            fixture.test.device.calls.clear();
            fixture.quads().clear();
            // Rendered as this client, since whether the mark shows depends on whose machine
            // draws.
            world.asRole(client, [&] { ship->render(); });
            const std::vector<uint64_t> drawn = drawnTextures();
            const bool bMarkDrawn = std::find(drawn.begin(), drawn.end(), predictor->dxTexture) != drawn.end();
            EXPECT_EQ(bMarkDrawn, c.bMarked && i == 0) << c.name << ", ship " << i;
            if (!bMarkDrawn)
                continue;
            // The mark stands where the player steers now, ahead of the ship.
            for (const DrawnQuad& quad : fixture.quads()) {
                if (quad.texture != predictor->dxTexture)
                    continue;
                EXPECT_FLOAT_EQ(quad.left + quad.width / 2, 80.0f) << c.name;
                EXPECT_FLOAT_EQ(quad.top - quad.height / 2, -40.0f) << c.name;
            }
            // Starting at -120 and shown a ping late, the ship has not reached 80 one frame later.
            EXPECT_LT(ship->position.x, 80.0f) << c.name << ": the ship follows a ping later";
        }
    }
}
