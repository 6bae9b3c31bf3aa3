/*
 * Builds the victory scene. The constructor places the sun, ship, egg, Earth and space burger
 * across a wide strip and jumps the camera to x = 4w. Each tick then replays a long timeline:
 * one-off effects through cueAt, and moves through moveWithin, which overwrites a prop's position
 * only inside its own time window. Two tables of spoken lines and fading beeps cover the ordering
 * scene. w and h, half the design width and height, are fixed in the constructor. The scene sets
 * bFinished at kEndTime without a wipe.
 */
#include "cutscenes/ContextCutsceneWin.h"

#include "core/FormatString.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropPlimWhite.h"
#include "cutscenes/CutscenePropSpaceBurger.h"
#include "cutscenes/CutscenePropSpaceship360.h"
#include "cutscenes/CutscenePropSun.h"
#include "cutscenes/PropSprites.h"
#include "media/BlendCamera.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/SoundStream.h"
#include "text/Language.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/SpeechBubble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kWinEaseInOut = 6;
constexpr uint32_t kSmokeOrange = 0xFFFF8000;
constexpr uint32_t kSparkAmber = 0xFFFFAD00;

// Looks a sound up by name in the active resource manager and casts it to Sound.
Sound* findSound(const char16_t* name)
{
    return static_cast<Sound*>(ResourceManager::active()->find(true, name));
}

}  // namespace

ContextCutsceneWin::ContextCutsceneWin()
    : w(float(KivGraphics::active()->designWidth / 2)), h(float(KivGraphics::active()->designHeight / 2))
{
    addStarfield();

    auto* sun = new CutscenePropSun;
    sun->setPosition(Vec3{-w, 0.0f, 0.0f});
    sun->setScaleXY(2.0f);
    pProps->addChild(sun);

    pShip = new CutscenePropSpaceship360;
    pSpeaker = pShip;
    // Starts at -4w, beyond the left edge once the camera reaches 0.5w. A heading of π points it
    // left.
    pShip->setPosition(Vec3{-4.0f * w, 0.0f, 0.0f});
    pShip->heading = std::numbers::pi_v<float>;
    pShip->thrust.setTarget(2.0f, 0.0f);
    pProps->addChild(pShip);

    pEgg = new CutscenePropPlimWhite;
    pEgg->setPosition(Vec3{-4.0f * w, 0.0f, 0.0f});
    pProps->addChild(pEgg);

    BlendCamera* camera = blendCamera();
    const float c = camera->position.z;
    // Keeps the camera's z, which the Earth's placement below depends on, and moves only x to 4w;
    // the pan at 1 s brings it back to 0.5w.
    camera->jumpTo(Vec3{4.0f * w, 0.0f, c});

    // 100 units nearer the camera, its middle on the bottom edge of the view.
    auto* earth = new Renderable;
    earth->setSkin(propSkin(u"earth:0"));
    // y is scaled by (c + 100) / c to allow for the change in distance, so the Earth's middle
    // still falls on the bottom edge. For a camera at z = -1000 this gives y = -0.9h.
    earth->setPosition(Vec3{10.0f * w, -h * (c + 100.0f) / c, -100.0f});

    auto* burger = new CutscenePropSpaceBurger;
    burger->setPosition(Vec3{12.25f * w, 0.0f, 0.0f});
    pProps->addChild(burger);
    // The Earth is added after the burger, so it follows it in the props' child order.
    pProps->addChild(earth);
}

void ContextCutsceneWin::moveWithin(Renderable& prop, double from, double to, double span, Easing easing,
                                    const Vec3& start, const Vec3& end)
{
    // The window is half-open, so a frame exactly at `to` leaves the prop where the previous frame
    // put it. Outside the window the prop is not touched at all.
    if (time < from || time >= to)
        return;
    // The share is of span, not of to - from. With span 16 and a 20-second window, the ship
    // reaches its end at 16 s and holds there for the last 4.
    const float a = std::clamp((float(time) - float(from)) / float(span), 0.0f, 1.0f);
    float e = a;
    switch (easing) {
    case LINEAR:
        break;
    case EASE_IN:
        e = a * a;
        break;
    case EASE_OUT:
        e = 1.0f - (1.0f - a) * (1.0f - a);
        break;
    case SINE:
        // Equal to (1 - cos πa) / 2: 0 at a = 0, 0.5 halfway, 1 at a = 1.
        e = 0.5f * std::sin(1.5f * std::numbers::pi_v<float> + std::numbers::pi_v<float> * a) + 0.5f;
        break;
    }
    // z is always set to 0; start.z and end.z are ignored.
    prop.setPosition(Vec3{start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, 0.0f});
}

void ContextCutsceneWin::shake(double strength, double seconds)
{
    BlendCamera* camera = blendCamera();
    camera->shakeStrength = strength;
    camera->shakeDuration = seconds;
    // Restarts the shake even if one is still running.
    camera->shakeTime = 0.0;
    CutsceneEvents::tell(time, "shake", formatString(u"%.2f for %.1f s", strength, seconds));
}

void ContextCutsceneWin::explosionVolley(double lifetimeScale, float frequency)
{
    for (int i = 0; i < 3; ++i) {
        // f takes the values 0, 0.5 and 1. The three bursts start at y = -0.25h, 0 and +0.25h and
        // aim at -π/8, 0 and +π/8, each spread over π/2.
        const float f = float(i) / 2.0f;
        const Vec3 at{-0.6f * w, -0.25f * h + 0.5f * h * f, 0.0f};
        const float direction = f * std::numbers::pi_v<float> / 4.0f - std::numbers::pi_v<float> / 8.0f;
        // Inserted before the ship, so the smoke and sparks come ahead of it in the props' child
        // order.
        pProps->insertChildBefore(makeSmokeBurst(20, at, 600.0f, 800.0f, direction, std::numbers::pi_v<float> / 2.0f, 6.0f, 12.0f,
                                                 kSmokeOrange, 0.25 * lifetimeScale, 0.5 * lifetimeScale),
                                  pShip);
        pProps->insertChildBefore(new FlareSparks(20, at, 400.0f, 1600.0f, direction, std::numbers::pi_v<float> / 2.0f, kSparkAmber,
                                                  10.0f, 0.4 * lifetimeScale),
                                  pShip);
        CutsceneEvents::tell(time, "sound", formatString(u"explosionBoss at frequency x%.1f", double(frequency)));
        // Played once per burst, so each volley plays three overlapping explosions at the given
        // frequency.
        findSound(u"explosionBoss")->playAtFrequency(frequency);
    }
}

// The crew's voices fade as the camera drifts away: each beep on a channel of
// its own, let go at once while it plays out.
void ContextCutsceneWin::fadingBeep(float volume)
{
    // Logged before the soundsHere check, so the event list records every beep even when no sound
    // plays.
    CutsceneEvents::tell(time, "sound", formatString(u"speechBeep at volume %.4f", double(volume)));
    if (!soundsHere())
        return;
    auto* channel = new SoundChannel(findSound(u"speechBeep"));
    channel->setVolume(volume, 0.0);
    channel->play();
    delete channel;
}

void ContextCutsceneWin::tickContents(double time, double dt)
{
    const Vec3 eggFar{2.5f * w, 0.0f, 0.0f};
    const Vec3 eggStop{0.5f * w, 0.0f, 0.0f};
    const Vec3 eggGone{-2.5f * w, 0.0f, 0.0f};
    const Vec3 beyondLeft{-1.5f * w, 0.0f, 0.0f};

    if (cueAt(1.0))
        panCamera(Vec3{0.5f * w, 0.0f, 0.0f}, kWinEaseInOut, 8.0);
    // The egg drifts in, wobbling, and stops.
    if (cueAt(9.0)) {
        pEgg->wobble = 1.0f;
        pEgg->eggSpin.setTarget(std::numbers::pi_v<float>, 0.25f);
        playSound(u"plimBubble");
    }
    // Eases out from 2.5w to 0.5w between 9 s and 13 s.
    moveWithin(*pEgg, 9.0, 13.0, 4.0, EASE_OUT, eggFar, eggStop);
    // A voice calls after it from beyond the right edge.
    if (cueAt(12.0)) {
        pEgg->eggSpin.setTarget(std::numbers::pi_v<float> / 4.0f, 1.0f);
        auto* bubble = new SpeechBubble(0);
        // The camera rests at 0.5w, so 1.5w is the view's right edge. The x scale of -1 mirrors
        // the bubble.
        bubble->setPosition(Vec3{1.5f * w - 2.0f, 20.0f, 0.0f});
        bubble->setScale(Vec3{-1.0f, 1.0f, 1.0f});
        const std::u16string call = text(STR_CUTSCENEWIN1X1);
        bubble->show(call, 0.0f, 3.0);
        pProps->addChild(bubble);
        CutsceneEvents::tell(time, "bubble", formatString(u"edge at %.0f,%.0f %s", double(bubble->position.x),
                                                          double(bubble->position.y), call));
        playSound(u"speechBeep");
    }
    // It flees off the left edge; the ship races after it.
    if (cueAt(15.0)) {
        pEgg->wobble = 1.0f;
        pEgg->eggSpin.setTarget(std::numbers::pi_v<float>, 0.25f);
        playSound(u"plimBubble");
    }
    moveWithin(*pEgg, 15.0, 19.0, 4.0, EASE_IN, eggStop, eggGone);
    // A linear crossing from 2w to -2w in two seconds, overlapping the last two seconds of the
    // egg's flight.
    moveWithin(*pShip, 17.0, 19.0, 2.0, LINEAR, Vec3{2.0f * w, 0.0f, 0.0f}, Vec3{-2.0f * w, 0.0f, 0.0f});
    if (cueAt(19.0))
        narrate(0, text(STR_CUTSCENEWIN1X2), 5.0);
    // The fight, off screen to the left.
    if (cueAt(25.0)) {
        // Heading 0 turns the ship to face right for the run back.
        pShip->heading = 0.0f;
        shake(0.03, 0.5);
        playSound(u"explosionSmall");
    }
    if (cueAt(26.0)) {
        shake(0.08, 1.0);
        playSound(u"explosionMedium");
    }
    if (cueAt(28.0)) {
        shake(0.13, 1.5);
        explosionVolley(1.0, 1.0f);
    }
    // From just beyond the left edge at -1.5w out to 4w.
    moveWithin(*pShip, 28.0, 32.0, 4.0, EASE_OUT, beyondLeft, Vec3{4.0f * w, 0.0f, 0.0f});
    if (cueAt(32.0))
        narrate(0, text(STR_CUTSCENEWIN1X3), 2.0);
    // The replay: half the pitch, half the speed, and the camera follows.
    if (cueAt(34.0)) {
        shake(0.13, 3.0);
        explosionVolley(0.5, 0.5f);
        panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kWinEaseInOut, 8.0);
    }
    // The same run as at 28 s, stretched to eight seconds to match the eight-second pan.
    moveWithin(*pShip, 34.0, 42.0, 8.0, EASE_OUT, beyondLeft, Vec3{4.0f * w, 0.0f, 0.0f});
    if (cueAt(36.0)) {
        auto* tune = static_cast<SoundStream*>(ResourceManager::active()->find(true, u"musicWinNoLoop"));
        CutsceneEvents::tell(time, "music", u"musicWinNoLoop");
        // The event is logged even when no audio system is active and the music is not changed.
        if (KivAudio* audio = KivAudio::active())
            audio->setMusic(tune);
    }
    if (cueAt(38.0))
        pShip->thrust.setTarget(0.25f, 0.25f);
    if (cueAt(42.0))
        narrate(0, text(STR_CUTSCENEWIN1X4), 5.0);
    if (cueAt(47.0))
        speechBubble(false, text(STR_CUTSCENEWIN1X5), 2.0);
    if (cueAt(49.0))
        speechBubble(false, text(STR_CUTSCENEWIN1X6), 2.0);
    // Home, and on past the Earth.
    if (cueAt(51.0)) {
        pShip->thrust.setTarget(1.0f, 4.0f);
        panCamera(Vec3{10.0f * w, 0.0f, 0.0f}, kWinEaseInOut, 20.0);
    }
    // Span 16 within a 20-second window: the ship reaches 10w at 67 s and holds there until 71 s.
    moveWithin(*pShip, 51.0, 71.0, 16.0, SINE, Vec3{4.0f * w, 0.0f, 0.0f}, Vec3{10.0f * w, 0.0f, 0.0f});
    if (cueAt(52.0))
        narrate(0, text(STR_CUTSCENEWIN1X7), 3.0);
    if (cueAt(56.0))
        narrate(0, text(STR_CUTSCENEWIN1X8), 3.0);
    if (cueAt(60.0))
        narrate(3, text(STR_CUTSCENEWIN1X9), 5.0);
    if (cueAt(64.0)) {
        narrate(0, text(STR_CUTSCENEWIN1X10), 3.0);
        pShip->thrust.setTarget(0.25f, 0.25f);
    }
    if (cueAt(68.0))
        speechBubble(false, text(STR_CUTSCENEWIN1X11), 3.0);
    if (cueAt(71.0))
        speechBubble(false, text(STR_CUTSCENEWIN1X12), 3.0);
    // To the space burger.
    if (cueAt(74.0))
        pShip->thrust.setTarget(1.0f, 4.0f);
    // Ends just left of and below the burger, which stands at 12.25w.
    moveWithin(*pShip, 74.0, 78.0, 4.0, SINE, Vec3{10.0f * w, 0.0f, 0.0f}, Vec3{12.0f * w - 75.0f, -50.0f, 0.0f});
    if (cueAt(76.0)) {
        panCamera(Vec3{12.0f * w, 0.0f, 0.0f}, kWinEaseInOut, 4.0);
        pShip->thrust.setTarget(0.25f, 1.0f);
    }
    // The order, and the camera drifting away while the voices fade.
    struct Order {
        double time;
        int key;
        double seconds;
    };
    static constexpr Order kOrder[] = {
        {80.0, STR_CUTSCENEWIN1X13, 2.0}, {82.0, STR_CUTSCENEWIN1X14, 4.0},  {86.0, STR_CUTSCENEWIN1X15, 3.0},
        {89.0, STR_CUTSCENEWIN1X16, 3.0}, {92.0, STR_CUTSCENEWIN1X17, 2.0},  {94.0, STR_CUTSCENEWIN1X18, 1.75},
        {95.75, STR_CUTSCENEWIN1X19, 1.5}, {97.25, STR_CUTSCENEWIN1X20, 1.0},
    };
    for (const Order& line : kOrder) {
        if (!cueAt(line.time))
            continue;
        // Matched by exact equality against the table's literal, so moving that entry's time
        // without changing this value drops the 92 s pan.
        if (line.time == 92.0)
            panCamera(Vec3{14.0f * w, 0.0f, 0.0f}, kWinEaseInOut, 12.0);
        speechBubble(true, text(line.key), line.seconds);
    }
    if (cueAt(98.5))
        playSound(u"speechBeep");
    struct Beep {
        double time;
        float volume;
    };
    // The volume halves each second, from 0.75 down to 0.0625.
    static constexpr Beep kFadingBeeps[] = {{99.5, 0.75f}, {100.5, 0.5f}, {101.5, 0.25f}, {102.5, 0.125f},
                                            {103.5, 0.0625f}};
    for (const Beep& beep : kFadingBeeps)
        if (cueAt(beep.time))
            fadingBeep(beep.volume);

    static constexpr NarrationCue kClosing[] = {
        {105.5, STR_CUTSCENEWIN1X21, 4.0},
        {110.5, STR_CUTSCENEWIN1X22, 4.0},
        {117.5, STR_CUTSCENEWIN1X23, 5.0},
    };
    narrateCues(kClosing);
    // No wipe, and the music keeps playing.
    if (cueAt(kEndTime))
        bFinished = true;

    KivBase::tick(time, dt);
}
