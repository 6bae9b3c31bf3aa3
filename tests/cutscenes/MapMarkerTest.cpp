/*
 * Drives the map marker cutscene for a given chapter and checks what it builds and how it plays:
 * planet names as text labels, twelve markers along the galaxy route, the ship among them, the
 * route strip drawn up to the ship, and the ship's wait, flight and rest before the wipe.
 * Positions are checked against the route evaluated at each chapter's distance, so the tests hold
 * whatever length the route turns out to have. The theme music is looked up and handed to each
 * scene's constructor, and the scene is expected to keep it as its music.
 */
#include "cutscenes/ContextCutsceneMapMarker.h"
#include "cutscenes/CutscenePropLadder.h"
#include "cutscenes/CutscenePropSpaceship360.h"

#include "CutsceneFixture.h"
#include "core/ResourceManager.h"
#include "media/Quad.h"
#include "media/TextLabel.h"
#include "media/Texture.h"
#include "text/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class MapMarkerTest : public CutsceneFixture {
protected:
    // Collects the labels by walking the sibling chain that follows the text layer node, to its
    // end; every node after it is taken to be a label.
    std::vector<TextLabel*> names(ContextCutsceneMapMarker& scene)
    {
        std::vector<TextLabel*> all;
        for (auto* c = static_cast<KivBase*>(scene.pTextLayer->pNext); c; c = static_cast<KivBase*>(c->pNext))
            all.push_back(static_cast<TextLabel*>(c));
        return all;
    }
    // Looks up the loaded theme music; the same pointer is passed to each scene and later compared
    // with the scene's music.
    SoundStream* theme() { return static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme")); }
};

TEST_F(MapMarkerTest, NamesThePlacesReachedAndTheLastOneButNotTheNext)
{
    struct Case {
        int chapter;
        std::vector<int> named;
    };
    // Chapter 1 names places 1 and 12, chapter 3 adds 2 and 3, and chapter 10 names 1 to 10 and
    // 12, so place 12 is always named and the next chapter's place never is.
    const Case cases[] = {{1, {1, 12}}, {3, {1, 2, 3, 12}}, {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}}};
    for (const Case& c : cases) {
        ContextCutsceneMapMarker scene(c.chapter, theme());
        const std::vector<TextLabel*> labels = names(scene);
        ASSERT_EQ(labels.size(), c.named.size()) << c.chapter;
        for (size_t i = 0; i < labels.size(); ++i) {
            const int k = c.named[i];
            // Label i shows the planet-name string at STR_PLANETNAME0 plus k, in the order of the
            // case's list.
            EXPECT_EQ(labels[i]->text, Language::active()->getText(StringId(STR_PLANETNAME0 + k)));
            Vec3 at;
            scene.galaxyPath.evaluate(scene.chapterDistances[k], at);
            EXPECT_EQ(labels[i]->position.x, std::trunc(at.x)) << k;
            // Labels sit at the truncated route point for their chapter, ten pixels above it;
            // markers below use the untruncated point.
            EXPECT_EQ(labels[i]->position.y, std::trunc(at.y) + 10.0f) << k;
            EXPECT_EQ(labels[i]->color, 0xFF00FFFFu);
            EXPECT_EQ(labels[i]->flags, 0x24);
            EXPECT_FALSE(labels[i]->bShadow);
        }
    }
}

TEST_F(MapMarkerTest, TwelveYellowMarkersLieOnThePlacesUnderTheShip)
{
    ContextCutsceneMapMarker scene(4, theme());
    EXPECT_EQ(scene.pMusic, theme());
    // Galaxy, route strip, 12 markers, ship.
    std::vector<KivBase*> props;
    for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
        props.push_back(c);
    // Fifteen children in order: galaxy, strip, twelve markers and the ship, so the markers fill
    // indices 2 to 13.
    ASSERT_EQ(props.size(), 15u);
    EXPECT_EQ(props[1], scene.pLadder);
    EXPECT_EQ(props[14], scene.pShip);
    EXPECT_EQ(scene.pSpeaker, scene.pShip);
    EXPECT_EQ(scene.pShip->scale.x, 0.75f);
    auto* marker = ResourceManager::active()->find(true, u"mapMarker:0");
    for (int k = 1; k <= 12; ++k) {
        // Place k sits at index k + 1 because the galaxy and the strip come first.
        auto* place = static_cast<Renderable*>(props[size_t(k) + 1]);
        EXPECT_EQ(place->pSkin, marker);
        EXPECT_EQ(place->color, 0xFFFFFF00u);
        Vec3 at;
        scene.galaxyPath.evaluate(scene.chapterDistances[k], at);
        EXPECT_EQ(place->position.x, at.x) << k;
        EXPECT_EQ(place->position.y, at.y) << k;
    }
}

TEST_F(MapMarkerTest, ShipWaitsFourSecondsFliesEightRestsAndTheSceneEndsAtSixteen)
{
    ContextCutsceneMapMarker scene(2, theme());
    const float from = scene.chapterDistances[2];
    const float to = scene.chapterDistances[3];
    engine.frame(&scene);
    Vec3 start;
    scene.galaxyPath.evaluate(from, start);
    EXPECT_EQ(scene.pShip->position.x, start.x);
    // On the first frame the ship waits at chapter 2's place at a quarter thrust.
    EXPECT_EQ(scene.pShip->thrust.value, 0.25f);
    // The strip reaches the ship from the first frame: rows every 12 pixels.
    EXPECT_EQ(scene.pLadder->quad->vertexBuffer.vertexCount, 2 * int(from / 12.0f + 2.0f));

    playUntil(scene, scene.time, 3.99);
    EXPECT_EQ(scene.travel.value, from);
    // Until four seconds the travel value stays exactly at the start.
    EXPECT_EQ(scene.state, ContextCutsceneMapMarker::WAITING);
    playUntil(scene, scene.time, 8.0);
    EXPECT_EQ(scene.state, ContextCutsceneMapMarker::TRAVELLING);
    // Halfway in time is halfway along the way, at full thrust.
    EXPECT_NEAR(scene.travel.value, (from + to) / 2.0f, (to - from) * 0.01f);
    EXPECT_NEAR(scene.pShip->thrust.value, 1.0f, 0.01f);
    playUntil(scene, scene.time, 12.5);
    EXPECT_EQ(scene.travel.value, to);
    EXPECT_EQ(scene.pShip->thrust.value, 0.25f);
    // After the arrival at 12.5 no wipe has started, and by 14.1 one has.
    EXPECT_TRUE(wipeTargets.empty());
    playUntil(scene, scene.time, 14.1);
    EXPECT_EQ(wipeTargets, std::vector<float>{1.0f});
    EXPECT_FALSE(scene.bFinished);
    while (!scene.bFinished && scene.time < 20.0)
        engine.frame(&scene);
    // Each change lands on the frame where its delay has run out; summed
    // hundredths may leave a delay a hair above 0 for one more frame.
    EXPECT_NEAR(scene.time, 16.0, 0.05);
    ASSERT_EQ(events.size(), 1u);
    // The event is a time followed by text: the first three characters pin it to the fourteenth
    // second and the text from the sixth character on must be the wipe, so the hundredths are left
    // unchecked.
    EXPECT_EQ(events[0].substr(0, 3), "14.");
    EXPECT_EQ(events[0].substr(5), " wipe 1.0");
}

TEST_F(MapMarkerTest, RouteStripHasARowEveryTwelvePixelsAndItsLastAtTheLength)
{
    ContextCutsceneMapMarker scene(1, theme());
    CutscenePropLadder& ladder = *scene.pLadder;
    const auto* texture = static_cast<Texture*>(ResourceManager::active()->find(true, u"ladder"));
    struct Case {
        float length;
        std::vector<float> rows;
    };
    // Lengths 0 and -5 each give two rows, both at 0; 30 gives rows at 0, 12 and 24 plus a closing
    // row at 30; 24 repeats its last row at 24, because the closing row always lands on the
    // length.
    const Case cases[] = {{0.0f, {0, 0}}, {30.0f, {0, 12, 24, 30}}, {-5.0f, {0, 0}}, {24.0f, {0, 12, 24, 24}}};
    for (const Case& c : cases) {
        ladder.layoutAlongPath(scene.galaxyPath, c.length);
        const VertexBuffer& buffer = ladder.quad->vertexBuffer;
        ASSERT_EQ(buffer.vertexCount, int(2 * c.rows.size())) << c.length;
        for (size_t row = 0; row < c.rows.size(); ++row) {
            const Vertex& left = buffer.vertices[2 * row];
            const Vertex& right = buffer.vertices[2 * row + 1];
            // u is the row's route distance divided by the texture width in pixels, and v spans 0
            // to the first skin's height over the texture height.
            EXPECT_FLOAT_EQ(left.u, c.rows[row] / float(texture->width));
            EXPECT_EQ(left.v, 0.0f);
            EXPECT_FLOAT_EQ(right.v, texture->skins[0]->height / float(texture->height));
            // The two edges lie a frame's height apart, centred on the route.
            Vec3 at;
            scene.galaxyPath.evaluate(c.rows[row], at);
            EXPECT_NEAR((left.x + right.x) / 2.0f, at.x, 1e-3f);
            EXPECT_NEAR((left.y + right.y) / 2.0f, at.y, 1e-3f);
            EXPECT_NEAR(std::hypot(left.x - right.x, left.y - right.y), texture->skins[0]->height, 1e-3f);
        }
    }
}

}  // namespace
