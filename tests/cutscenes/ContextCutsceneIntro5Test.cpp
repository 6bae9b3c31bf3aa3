/*
 * Checks that ContextCutsceneIntro5 flies the ship along galaxyPath from kHome to kStart, then
 * grows a ladder strip along directPath from kStart towards kHome, lays one text label along it
 * and finishes at 26.5 s. Each test builds a fresh scene and steps it with the fixture's playUntil
 * or playToFinish at 0.01 s a frame. It then checks prop fields, vertex counts and the events that
 * the fixture's listener recorded. kStart and kHome are shared by the route checks.
 */
#include "cutscenes/ContextCutsceneIntro5.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropLadder.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "media/BlendCamera.h"
#include "media/Quad.h"
#include "media/TextLabel.h"
#include "support/Angles.h"
#include "world/SpeechBubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The galaxy route's ends.
const Vec3 kStart{312.5f, 187.5f, 0.0f};
const Vec3 kHome{-302.5f, -156.8f, 0.0f};

class ContextCutsceneIntro5Test : public CutsceneFixture {
protected:
    // Walks the prop layer's children from the first through pNext and keeps, in child order,
    // those whose dynamic type is Prop; the answer is empty when none match.
    template <class Prop>
    std::vector<Prop*> propsOf(const ContextCutscene& scene)
    {
        std::vector<Prop*> all;
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            if (auto* prop = dynamic_cast<Prop*>(c))
                all.push_back(prop);
        return all;
    }
};

TEST_F(ContextCutsceneIntro5Test, CarriesTheShipBackToTheStartShowsTheWayHomeAndEndsAtTwentySixAndAHalf)
{
    ContextCutsceneIntro5 scene;
    // Activating makes the scene start its music, so the timeline below begins with the music
    // event at 0.
    scene.onActivate(true);
    // The 40 s limit lies well past the end, and 0.015 allows the finishing frame to land a step
    // and a half late.
    EXPECT_NEAR(playToFinish(scene, 40.0), 26.5, 0.015);
    expectTimeline({
        // Built with the scene: home carries its bubble all along.
        {0.0, "bubble", "plain at -318,-157 Home"},
        {0.0, "music", "musicTheme"},
        {5.0, "narration", "1 The black hole took them far away."},
        // 15 right of the route's start, flipped.
        {14.0, "bubble", "mirrored at 328,188 You are here"},
        {14.0, "sound", "pop"},
        {20.5, "narration", "1 Oh, bother."},
        {24.5, "wipe", "1.0"},
    });
    // countCalls merges narration lines told in the same frame, so 2 means two narrate calls.
    EXPECT_EQ(countCalls("narration"), 2);
    EXPECT_EQ(countCalls("bubble"), 2);
    // Both bubbles stay to the end.
    const std::vector<SpeechBubble*> bubbles = propsOf<SpeechBubble>(scene);
    // Two bubbles: the home bubble built with the scene and the later "You are here" bubble, in
    // that child order.
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[0]->tailSide, 1);
    EXPECT_EQ(bubbles[1]->tailSide, 1);
    EXPECT_EQ(bubbles[1]->scale.x, -1.0f);
    // The scene never pans, so the blending camera stays at x 0.
    EXPECT_EQ(scene.blendCamera()->position.x, 0.0f);
}

TEST_F(ContextCutsceneIntro5Test, ShipSpinsAlongTheWholeRouteFromHomeToTheStartSwellingHalfway)
{
    ContextCutsceneIntro5 scene;
    CutscenePropSpaceship360& ship = *scene.pShip;
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_EQ(ship.thrust.value, 0.25f);
    EXPECT_EQ(ship.thrust.target, 0.25f);
    playUntil(scene, scene.time, 2.9);
    EXPECT_NEAR(ship.position.x, kHome.x, 0.01f);
    EXPECT_NEAR(ship.position.y, kHome.y, 0.01f);
    EXPECT_NEAR(ship.scale.x, 0.25f, 1e-4f);
    // The ship turns at 4 rad/s of scene clock; fmod folds the angle into one turn, e.g. at 2.9 s,
    // 11.6 rad folds to about 5.32.
    EXPECT_NEAR(ship.heading, std::fmod(4.0f * float(scene.time), 2.0f * kPi), 0.02f);

    playUntil(scene, scene.time, 8.0);
    Vec3 halfway;
    // The point at half the path's length is where the ship should be at 8 s, when it has swollen
    // to full scale; 3 units allows for frame timing.
    scene.galaxyPath.evaluate(scene.galaxyPath.totalLength / 2.0f, halfway);
    EXPECT_NEAR(ship.position.x, halfway.x, 3.0f);
    EXPECT_NEAR(ship.position.y, halfway.y, 3.0f);
    EXPECT_NEAR(ship.scale.x, 1.0f, 1e-3f);

    playUntil(scene, scene.time, 13.05);
    // Exact equality: once the ship has arrived at 13.05 s it sits exactly on the route's start.
    EXPECT_EQ(ship.position.x, kStart.x);
    EXPECT_EQ(ship.position.y, kStart.y);
    EXPECT_NEAR(ship.scale.x, 0.25f, 1e-4f);
}

TEST_F(ContextCutsceneIntro5Test, StripGrowsStraightFromTheStartTowardsHomeAndTheLabelReadsAlongIt)
{
    ContextCutsceneIntro5 scene;
    // Straight-line distance from start to home, about 704.8 from dx -615 and dy -344.3;
    // directPath must match it within 1.
    const float length = std::hypot(kHome.x - kStart.x, kHome.y - kStart.y);
    EXPECT_NEAR(scene.directPath.totalLength, length, 1.0f);
    // The heading from start to home, about -2.63 rad, in the third quadrant.
    const float along = std::atan2(kHome.y - kStart.y, kHome.x - kStart.x);

    playUntil(scene, scene.time, 14.95);
    // Before growth starts, the strip has only its first 4 vertices and its head is parked at (0,
    // 480) with the "ladder:1" skin.
    EXPECT_EQ(scene.pLadder->quad->vertexBuffer.vertexCount, 4);
    EXPECT_EQ(scene.pLadderHead->position.x, 0.0f);
    EXPECT_EQ(scene.pLadderHead->position.y, 480.0f);
    EXPECT_EQ(scene.pLadderHead->pSkin, ResourceManager::active()->find(true, u"ladder:1"));

    // Halfway through the growth: half of the way less 32.
    playUntil(scene, scene.time, 17.5);
    // Halfway through, the head has covered half of the length less 32, about 336.4, which gives 2
    // * int(28.03 + 2) = 60 vertices, one pair per 12 units plus two.
    const float d = (scene.directPath.totalLength - 32.0f) * 0.5f;
    EXPECT_NEAR(scene.pLadderHead->position.x, kStart.x + d * std::cos(along), 1.5f);
    EXPECT_NEAR(scene.pLadderHead->position.y, kStart.y + d * std::sin(along), 1.5f);
    // Angles are compared through cosine and sine so that a rotation off by whole turns still
    // passes.
    EXPECT_NEAR(std::cos(scene.pLadderHead->rotation.z), std::cos(along), 1e-3f);
    EXPECT_NEAR(std::sin(scene.pLadderHead->rotation.z), std::sin(along), 1e-3f);
    EXPECT_EQ(scene.pLadder->quad->vertexBuffer.vertexCount, 2 * int(d / 12.0f + 2.0f));
    EXPECT_TRUE(propsOf<TextLabel>(scene).empty());

    playUntil(scene, scene.time, 20.05);
    const Vec3 head = scene.pLadderHead->position;
    const int count = scene.pLadder->quad->vertexBuffer.vertexCount;
    // Some 32 short of home, on the straight line.
    EXPECT_NEAR(std::hypot(head.x - kHome.x, head.y - kHome.y), 32.0f, 5.0f);
    // Cross product of the head's offset from kStart with the unit direction: its perpendicular
    // distance from the straight line, which must be near 0.
    EXPECT_NEAR((head.x - kStart.x) * std::sin(along) - (head.y - kStart.y) * std::cos(along), 0.0f, 0.5f);
    const std::vector<TextLabel*> labels = propsOf<TextLabel>(scene);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, u"A very, very long way home");
    // Yellow, fading in over half a second.
    EXPECT_EQ(labels[0]->color & 0x00FFFFFFu, 0x00FFFF00u);
    // The label appeared at 20 s and fades in over 0.5 s, so about 0.05 s in its alpha is still
    // under a quarter.
    EXPECT_LT(labels[0]->color >> 24, 0x40u);
    EXPECT_EQ(labels[0]->position.x, 10.0f);
    EXPECT_EQ(labels[0]->position.y, -10.0f);
    EXPECT_EQ(labels[0]->flags, 5);
    EXPECT_FALSE(labels[0]->bShadow);
    EXPECT_EQ(labels[0]->fadeIn, 0.5);
    // Negated cosine and sine mean the label is turned half a turn from the strip's direction.
    EXPECT_NEAR(std::cos(labels[0]->rotation.z), -std::cos(along), 1e-3f);
    EXPECT_NEAR(std::sin(labels[0]->rotation.z), -std::sin(along), 1e-3f);
    // Nothing moves the strip after 20 s.
    playUntil(scene, scene.time, 22.0);
    // By 22 s the fade is done and alpha is full.
    EXPECT_EQ(labels[0]->color, 0xFFFFFF00u);
    EXPECT_EQ(scene.pLadderHead->position.x, head.x);
    EXPECT_EQ(scene.pLadder->quad->vertexBuffer.vertexCount, count);
}

TEST_F(ContextCutsceneIntro5Test, OneLongStepPastTwentyLaysTheLabelOnce)
{
    ContextCutsceneIntro5 scene;
    playUntil(scene, scene.time, 19.5);
    // A scaled clock makes the next frame one long step that spans the 20 s label cue and the 20.5
    // s narration; the label must still be laid only once.
    scene.timeScale = 120.0;
    engine.frame(&scene);
    scene.timeScale = 1.0;
    engine.frame(&scene);
    EXPECT_EQ(propsOf<TextLabel>(scene).size(), 1u);
    EXPECT_EQ(countCalls("narration"), 2);
}

}  // namespace
