/*
 * Builds the star, the sign and an empty group node in the constructor and starts a 20 s pan.
 * tickContents fires cues for narration, sounds, the star's eye and tint, and the beams, and moves
 * the saucer in two windows. The saucer and every beam hang under pSaucerGroup, so
 * removeSaucerAndBeams can clear them all at once. The hum on beamChannel is retuned by each beam
 * and by hit, and is stopped by removeSaucerAndBeams and again by the destructor. Each shot is
 * also reported through CutsceneEvents.
 */
#include "cutscenes/ContextCutsceneMeanwhile1.h"

#include "core/FormatString.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePropFlyingSaucer.h"
#include "cutscenes/CutscenePropIntroPlimStar.h"
#include "cutscenes/CutscenePropTaperBeamPlim.h"
#include "cutscenes/PropSprites.h"
#include "cutscenes/ShipRoute.h"
#include "world/StarfieldLayer.h"
#include "media/AudioMixer.h"
#include "media/BlendCamera.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "text/Language.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int32_t kMeanwhile1StarVariant = 0;
// Ease out, 1 - (1 - p)^2.
constexpr int32_t kMeanwhile1PanEasing = 3;
constexpr double kMeanwhile1PanSeconds = 20.0;
constexpr float kSaucerHeight = -100.0f;
constexpr uint32_t kWhite = 0xFFFFFFFF;

float meanwhile1HalfWidth()
{
    return float(KivGraphics::active()->designWidth / 2);
}

// Where all the beams end: in front of the star, above the saucer.
Vec3 beamsMeet()
{
    // x = 4w is the camera's pan target, and the meeting point sits 70 above the axis.
    return Vec3{4.0f * meanwhile1HalfWidth(), 70.0f, 0.0f};
}

Sound* beamHum()
{
    return static_cast<Sound*>(ResourceManager::active()->find(true, u"plimBeamSound"));
}

}  // namespace

ContextCutsceneMeanwhile1::ContextCutsceneMeanwhile1() : beamChannel(beamHum())
{
    const float w = meanwhile1HalfWidth();
    auto* backdrop = new StarfieldLayer;
    backdrop->pSkin = propSkin(u"starfield:0");
    pProps->addChild(backdrop);

    pStar = new CutscenePropIntroPlimStar(kMeanwhile1StarVariant);
    // The star sits at 4.5w, to the right of the view's final centre at 4w.
    pStar->position = Vec3{4.5f * w, 0.0f, 0.0f};
    pStar->updateXform();
    pProps->addChild(pStar);

    pUnderConstruction = new Renderable;
    // A negative x scale mirrors the sign.
    pUnderConstruction->scale = Vec3{-1.0f, 1.0f, 1.0f};
    pUnderConstruction->pSkin = propSkin(u"underConstruction:0");
    pProps->addChild(pUnderConstruction);

    pSaucerGroup = new KivBase;
    pProps->addChild(pSaucerGroup);

    panCamera(Vec3{4.0f * w, 0.0f, 0.0f}, kMeanwhile1PanEasing, kMeanwhile1PanSeconds);
}

ContextCutsceneMeanwhile1::~ContextCutsceneMeanwhile1()
{
    stopBeamHum();
}

void ContextCutsceneMeanwhile1::stopBeamHum()
{
    if (AudioMixer* mixer = KivAudio::activeMixer())
        mixer->stop(beamChannel.channel);
}

void ContextCutsceneMeanwhile1::saucerBubble(int key, double seconds)
{
    // saucerBubble needs pSaucer to exist; it is called only at 27, 34 and 42.3 s, while the
    // saucer is present.
    const Vec3& at = pSaucer->position;
    bubbleAt(Vec3{at.x - kBubbleOffset, at.y + kBubbleOffset, at.z}, true, text(key), seconds);
}

void ContextCutsceneMeanwhile1::beam(const Vec3& offset, float frequency)
{
    const Vec3& star = pStar->position;
    // A beam starts at the star's position plus the offset and ends at beamsMeet().
    const Vec3 from{star.x + offset.x, star.y + offset.y, star.z + offset.z};
    auto* ray = new CutscenePropTaperBeamPlim;
    ray->setEndpoints(from, beamsMeet());
    pSaucerGroup->addChild(ray);
    // The hum's pitch jumps to this beam's frequency; the five beams step it from 0.5 to 0.9.
    beamChannel.setFrequency(frequency, 0.0);
    CutsceneEvents::tell(time, "prop",
                         formatString(u"beam from %.0f,%.0f hum at %.2f", double(from.x), double(from.y),
                                      double(frequency)));
}

void ContextCutsceneMeanwhile1::hit()
{
    const float w = meanwhile1HalfWidth();
    // The saucer's position is copied, and the bursts are placed there.
    const Vec3 at = pSaucer->position;
    auto* wide = new CutscenePropTaperBeamPlim;
    wide->width = 2.0f;
    // The wide beam ends at 3.1w and saucer height, where the backing-away motion leaves the
    // saucer at 47.3 s.
    wide->setEndpoints(beamsMeet(), Vec3{3.1f * w, kSaucerHeight, 0.0f});
    pSaucerGroup->addChild(wide);
    beamChannel.setFrequency(1.25f, 0.0);

    // Smoke and sparks are added only at detail level 1 or higher; the explosion burst always
    // appears.
    const bool bHighDetail = effectDetailLevel() >= 1;
    if (bHighDetail) {
        pProps->addChild(makeSmokeBurst(15, at, 50.0f, 150.0f, 0.0f, kTwoPi, 2.0f, 4.0f, kWhite, 0.33, 0.5));
        pProps->addChild(new FlareSparks(20, at, 150.0f, 300.0f, 0.0f, kTwoPi, 0, 2.0f, 0.5));
    }
    pProps->addChild(makeExplosionBurst(10, at, 10.0f, 100.0f, 0.0f, kTwoPi, 3.0f, 4.0f, kWhite, 0.4, 0.6));
    CutsceneEvents::tell(time, "prop",
                         formatString(u"wide beam hits the saucer at %.0f,%.0f%s", double(at.x), double(at.y),
                                      bHighDetail ? u" with smoke and sparks" : u""));
    playSound(u"explosionPlayer");

    BlendCamera& camera = *blendCamera();
    camera.shakeStrength = 0.05;
    camera.shakeDuration = 1.5;
    // Setting shakeTime to 0 restarts a 1.5 s shake of strength 0.05.
    camera.shakeTime = 0.0;
}

void ContextCutsceneMeanwhile1::removeSaucerAndBeams()
{
    // Keeps destroying the group's last child while it has one.
    while (KivBase* last = pSaucerGroup->getLastChild())
        last->destroy();
    // Clearing pSaucer makes the motion windows and saucerBubble skip from here on.
    pSaucer = nullptr;
    stopBeamHum();
    CutsceneEvents::tell(time, "prop", u"saucer and beams gone");
}

void ContextCutsceneMeanwhile1::tickContents(double time, double dt)
{
    const float w = meanwhile1HalfWidth();
    const float h = float(KivGraphics::active()->designHeight / 2);
    const float tf = float(time);
    placeBobbing(*pUnderConstruction, 4.1f * w, -0.75f * h, time);

    if (cueAt(2.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE1X1), 3.0);
    if (cueAt(6.0))
        narrate(0, text(STR_CUTSCENEMEANWHILE1X2), 3.0);
    if (cueAt(20.0)) {
        pSaucer = new CutscenePropFlyingSaucer;
        pSaucerGroup->addChild(pSaucer);
        CutsceneEvents::tell(time, "prop", u"saucer");
        playSoundAt(u"saucerEngine", -w);
    }
    // The saucer glides in, slowing down.
    if (pSaucer && time >= 20.0 && time <= 25.0) {
        // Over 20–25 s, u runs 0→1 and e = 1 − (1 − u)² eases out. At 22.5 s, e = 0.75, so x =
        // 2.75w + 1.35w·0.75 ≈ 3.76w.
        const float u = std::clamp((tf - 20.0f) / 5.0f, 0.0f, 1.0f);
        const float e = 1.0f - (1.0f - u) * (1.0f - u);
        pSaucer->position = Vec3{2.75f * w + (4.1f * w - 2.75f * w) * e, kSaucerHeight, 0.0f};
        pSaucer->updateXform();
    }
    if (cueAt(25.0))
        playSound(u"doorBell");
    if (cueAt(27.0))
        saucerBubble(STR_CUTSCENEMEANWHILE1X3, 3.0);
    if (cueAt(30.0))
        pStar->moveMiddleTo(Vec3{-30.0f, 55.0f, 0.0f});
    if (cueAt(31.0))
        pStar->moveMiddleTo(Vec3{-46.0f, -75.0f, 0.0f});
    if (cueAt(34.0))
        saucerBubble(STR_CUTSCENEMEANWHILE1X4, 5.0);
    if (cueAt(40.0))
        pStar->middleTint.setTarget(1.0f, 0.0f);
    if (cueAt(41.0))
        playSound(u"plimBeamCharge");
    if (cueAt(42.3)) {
        beam(Vec3{-115.0f, 115.0f, 0.0f}, 0.5f);
        // The hum starts with the first beam, after beam() has set its pitch, and only if
        // soundsHere().
        if (soundsHere())
            beamChannel.play();
        saucerBubble(STR_CUTSCENEMEANWHILE1X5, 3.0);
    }
    if (cueAt(43.3))
        beam(Vec3{-103.0f, 44.0f, 0.0f}, 0.6f);
    if (cueAt(44.3))
        beam(Vec3{-42.0f, 166.0f, 0.0f}, 0.7f);
    if (cueAt(45.3)) {
        beam(Vec3{-11.0f, 50.0f, 0.0f}, 0.8f);
        playSound(u"saucerEngine", 1.5f);
    }
    // The saucer backs away, faster and faster.
    if (pSaucer && time >= 45.3 && time <= 47.3) {
        // Over 45.3–47.3 s, e = u² eases in from 4.1w to 3.1w. At 46.3 s, u = 0.5, so x = 3.85w.
        const float u = std::clamp((tf - 45.3f) * 0.5f, 0.0f, 1.0f);
        const float e = u * u;
        pSaucer->position = Vec3{4.1f * w + (3.1f * w - 4.1f * w) * e, kSaucerHeight, 0.0f};
        pSaucer->updateXform();
    }
    if (cueAt(46.3))
        beam(Vec3{25.0f, 130.0f, 0.0f}, 0.9f);
    // The hit comes as the saucer reaches 3.1w, and the saucer and beams are removed half a second
    // later.
    if (cueAt(47.3))
        hit();
    if (cueAt(47.8))
        removeSaucerAndBeams();
    if (cueAt(49.8))
        pStar->middleTint.setTarget(0.0f, 0.0f);
    if (cueAt(51.8))
        narrate(0, text(STR_CUTSCENEMEANWHILE1X6), 3.0);
    if (cueAt(55.8)) {
        closingWipe();
        fadeOutMusic();
    }
    // The wipe at 55.8 s leaves 2 s before kEnd.
    if (cueAt(kEnd))
        bFinished = true;
    KivBase::tick(time, dt);
}
