/*
 * Flies the ship back along the galaxy route from its far end to its start over ten seconds, while
 * a ladder strip grows along a straight path between the same two points and then gets a label.
 * The constructor builds directPath from the route's ends and lays the ladder out at length 0.
 * Each tick, carryTheShip recomputes the ship from the clock, growTheStrip runs in its window, and
 * labelTheStrip runs once at kStripUntil.
 */
#include "cutscenes/ContextCutsceneIntro5.h"

#include "core/ResourceManager.h"
#include "cutscenes/CutscenePropLadder.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/PropSprites.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/SoundStream.h"
#include "media/TextLabel.h"
#include "text/StringId.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Length of the straight handles: on the line, so the segment is straight.
constexpr float kHandle = 200.0f;
constexpr float kShipSpin = 4.0f;
constexpr int32_t kLabelAlignment = 5;
constexpr double kLabelFadeIn = 0.5;

}  // namespace

ContextCutsceneIntro5::ContextCutsceneIntro5()
{
    pMusic = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicTheme"));
    const int halfWidth = KivGraphics::active()->designWidth / 2;
    const int halfHeight = KivGraphics::active()->designHeight / 2;

    Vec3 start;
    Vec3 home;
    galaxyPath.evaluate(0.0f, start);
    galaxyPath.evaluate(galaxyPath.totalLength, home);
    // a is the angle of the line from start to home, and the same handle serves both ends.
    const float a = std::atan2(home.y - start.y, home.x - start.x);
    const Vec3 handle{kHandle * std::cos(a), kHandle * std::sin(a), 0.0f};
    directPath.addPoint(start, handle);
    directPath.addPoint(home, handle);

    // A faint exhaust that stays; the trip places and scales the ship from
    // the first frame on.
    pShip = new CutscenePropSpaceship360;
    pShip->heading = std::numbers::pi_v<float>;
    pShip->position = Vec3{float(halfWidth) * 0.5f, 70.0f, 0.0f};
    pShip->thrust.value = pShip->thrust.start = pShip->thrust.target = 0.25f;
    pShip->thrust.progress = 0.0f;
    pShip->setScaleXY(0.75f);
    pSpeaker = pShip;
    pProps->addChild(pShip);

    pLadder = new CutscenePropLadder;
    pLadder->layoutAlongPath(directPath, 0.0f);
    pProps->addChild(pLadder);

    pLadderHead = new Renderable;
    pLadderHead->setSkin(propSkin(u"ladder:1"));
    // The head waits one full design height above the origin until growTheStrip places it.
    pLadderHead->setPosition(Vec3{0.0f, float(halfHeight * 2), 0.0f});
    pProps->addChild(pLadderHead);

    // Pinned 15 units left of the route's end.
    placeBubble(1, Vec3{home.x - 15.0f, home.y, home.z}, false, text(STR_CUTSCENEINTRO5X1), 999.0);
}

void ContextCutsceneIntro5::tickContents(double time, double dt)
{
    carryTheShip(time);
    if (cueAt(5.0))
        narrate(0, text(STR_CUTSCENEINTRO5X2), 3.0);
    if (cueAt(14.0)) {
        const Vec3& ship = pShip->position;
        // Slot 1 again, now 15 units right of where the ship stands at 14 seconds; its trip ended
        // at 13.
        placeBubble(1, Vec3{ship.x + 15.0f, ship.y, ship.z}, true, text(STR_CUTSCENEINTRO5X3), 999.0);
        playSound(u"pop");
    }
    if (during(kStripFrom, kStripUntil))
        growTheStrip();
    if (cueAt(kStripUntil))
        labelTheStrip();
    if (cueAt(20.5))
        narrate(0, text(STR_CUTSCENEINTRO5X5), 2.0);
    if (cueAt(kWipeAt))
        closingWipe();
    if (cueAt(kEndAt))
        bFinished = true;
    KivBase::tick(time, dt);
}

void ContextCutsceneIntro5::carryTheShip(double time)
{
    // c runs from 0 to 1 between 3 and 13 seconds, and p eases it with a half cosine. The distance
    // (1 − p) × length carries the ship from the route's end back to its start. At 8 seconds p is
    // 0.5, the ship is halfway and its scale is 1.
    const float c = std::clamp((float(time) - 3.0f) / 10.0f, 0.0f, 1.0f);
    const float p = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * c);
    // Spins at 4 radians a second from the start of the scene, whether or not the trip is under
    // way.
    pShip->heading = float(time * kShipSpin);
    galaxyPath.evaluate((1.0f - p) * galaxyPath.totalLength, pShip->position);
    // Small at both ends of the trip, full size halfway.
    pShip->setScaleXY(0.25f + 0.75f * std::sin(std::numbers::pi_v<float> * p));
}

void ContextCutsceneIntro5::growTheStrip()
{
    // The head stops kStripShort short of the path's end; at window progress 0.5 it is halfway to
    // that point.
    const float d = (directPath.totalLength - kStripShort) * windowProgress(float(kStripFrom), 5.0f);
    float heading = 0.0f;
    directPath.evaluate(d, pLadderHead->position, &heading);
    // The head turns with the path at d, and the ladder is laid up to the same d, so the two meet.
    pLadderHead->rotation.z = heading;
    pLadderHead->updateXform();
    pLadder->layoutAlongPath(directPath, d);
}

// Along the middle of the strip, turned to read from its start.
void ContextCutsceneIntro5::labelTheStrip()
{
    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontMedium"));
    auto* label = new TextLabel(Vec3{10.0f, -10.0f, 0.0f}, text(STR_CUTSCENEINTRO5X4), font, kLabelColour);
    label->flags = kLabelAlignment;
    label->bShadow = false;
    label->fadeIn = kLabelFadeIn;
    Vec3 start;
    float heading = 0.0f;
    directPath.evaluate(0.0f, start, &heading);
    // The heading at distance 0 plus π; the start point itself is not used.
    label->rotation.z = heading + std::numbers::pi_v<float>;
    label->updateXform();
    pProps->addChild(label);
}
