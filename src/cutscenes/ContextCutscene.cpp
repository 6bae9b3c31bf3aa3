/*
 * Supplies the machinery shared by every story scene. The constructor builds a prop layer and a
 * text layer holding three fixed narration lines; the other methods are helpers that a scene's
 * timeline calls from tickContents. Nearly every helper both acts and reports what it did through
 * CutsceneEvents::tell, stamped with the scene clock. tick stores the clock before each step so
 * cueAt can test whether a cue time was crossed. switchMusic and fadeOutMusic share KivAudio's
 * current-music pointer, which keeps a track from restarting or fading twice.
 */
#include "cutscenes/ContextCutscene.h"

#include "cutscenes/CutsceneEvents.h"
#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "media/BlendCamera.h"
#include "media/CameraCue.h"
#include "media/FontQuad.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "net/NetRole.h"
#include "text/Language.h"
#include "world/GameObject.h"
#include "world/MessengerLine.h"
#include "world/SpeechBubble.h"
#include "world/StarfieldLayer.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Looks up the resource's name in the active resource manager, for the music report in
// switchMusic.
std::u16string resourceName(const KivBase* resource)
{
    return ResourceManager::active()->getResourceName(resource);
}

}  // namespace

ContextCutscene::ContextCutscene()
{
    // The prop layer is added as a child before the text layer. Scenes put sprites, bubbles and
    // backdrops under pProps, while narration lives under pTextLayer.
    pProps = new KivBase;
    addChild(pProps);
    pTextLayer = new Context;
    addChild(pTextLayer);

    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
    const int halfHeight = KivGraphics::active()->designHeight / 2;
    const int spacing = font->fontHeight + 2;
    for (int i = 0; i < 3; ++i) {
        auto* line = new MessengerLine;
        line->font = font;
        line->position = Vec3{0.0f, float(kLowestLineAboveBottom - halfHeight + i * spacing), 0.0f};
        line->bLetterByLetter = true;
        // The lines stay even when their text runs out, because pMessengerLines holds them for
        // every later narration.
        line->bRemoveWhenEmpty = false;
        pTextLayer->addChild(line);
        pMessengerLines[i] = line;
    }
}

void ContextCutscene::tick(double frameTime, double frameStep)
{
    // This must be taken before the base tick advances time, since cueAt compares it with the new
    // time.
    previousTime = time;
    ContextBlender::tick(frameTime, frameStep);
}

void ContextCutscene::onActivate(bool)
{
    // A null pMusic leaves the current music untouched, because switchMusic returns early.
    switchMusic(pMusic);
}

void ContextCutscene::switchMusic(SoundStream* stream)
{
    KivAudio* audio = KivAudio::active();
    // Skips a null stream and one that is already current, so reactivating a scene does not
    // restart its track. Without an audio system the change is still reported, but nothing plays.
    if (!stream || (audio && audio->pCurrentMusic == stream))
        return;
    CutsceneEvents::tell(time, "music", resourceName(stream));
    if (audio)
        audio->setMusic(stream);
}

void ContextCutscene::narrate(int firstLine, const std::u16string& text, double seconds)
{
    // Every line stands before a separator; one more closes the last.
    std::vector<std::u16string> lines;
    // Appending one '|' makes every line end at a separator, so the loop needs no tail case. "A|B"
    // becomes "A|B|" and yields "A" and "B"; an empty text yields one empty line.
    const std::u16string closed = text + u'|';
    size_t from = 0;
    for (size_t bar = closed.find(u'|'); bar != std::u16string::npos; bar = closed.find(u'|', from)) {
        lines.push_back(closed.substr(from, bar - from));
        from = bar + 1;
    }
    const int count = int(lines.size());
    const int top = firstLine > 0 ? firstLine : count;
    for (int i = 0; i < count; ++i)
        narratorHelper(top - i, lines[size_t(i)], seconds);
}

void ContextCutscene::narratorHelper(int messenger, const std::u16string& text, double seconds)
{
    // Messengers run from 1 (lowest) to 3, stored at indices 0 to 2.
    if (messenger < 1 || messenger > 3)
        KIV_ERROR(u"Unknown messenger.");
    CutsceneEvents::tell(time, "narration", formatString(u"%d %s", messenger, text));
    pMessengerLines[messenger - 1]->showText(text, seconds);
}

void ContextCutscene::speechBubble(bool mirrored, const std::u16string& text, double seconds)
{
    if (!pSpeaker)
        return;
    // The bubble always rises kBubbleOffset above the speaker. It moves the same distance left
    // when mirrored and right otherwise, so with the speaker at (100, 0) a mirrored bubble goes to
    // (80, 20).
    const float side = mirrored ? -kBubbleOffset : kBubbleOffset;
    const Vec3& at = pSpeaker->position;
    bubbleAt(Vec3{at.x + side, at.y + kBubbleOffset, at.z}, mirrored, text, seconds);
}

void ContextCutscene::bubbleAt(const Vec3& at, bool mirrored, const std::u16string& text, double seconds)
{
    placeBubble(0, at, mirrored, text, seconds);
    // The beep goes through playSound, so it is silent wherever soundsHere is false.
    playSound(u"speechBeep");
}

SpeechBubble* ContextCutscene::placeBubble(int kind, const Vec3& at, bool flipped, const std::u16string& text,
                                           double seconds)
{
    auto* bubble = new SpeechBubble(kind);
    bubble->position = at;
    // The transform is updated once for the position and again after the flip, so the negative x
    // scale takes effect too.
    bubble->updateXform();
    if (flipped) {
        bubble->scale = Vec3{-1.0f, 1.0f, 1.0f};
        bubble->updateXform();
    }
    bubble->show(text, 0.0f, seconds);
    // Added to the props, so the bubble lives in the prop layer's coordinates, not in the fixed
    // text layer.
    pProps->addChild(bubble);
    CutsceneEvents::tell(time, "bubble",
                         formatString(u"%s at %.0f,%.0f %s", flipped ? u"mirrored" : u"plain",
                                      double(bubble->position.x), double(bubble->position.y), text));
    return bubble;
}

void ContextCutscene::panCamera(const Vec3& point, int easing, double seconds)
{
    BlendCamera* camera = blendCamera();
    // Keeps the camera's current z, so only x and y change; point.z is ignored.
    auto* cue = new CameraCue(point.x, point.y, camera->position.z);
    cue->easingType = easing;
    cue->duration = seconds;
    camera->addChild(cue);
    CutsceneEvents::tell(time, "cue",
                         formatString(u"to %.1f,%.1f easing %d over %.2f s", double(point.x), double(point.y), easing,
                                      seconds));
}

float ContextCutscene::windowClamped(float start, float length) const
{
    // With start 1 and length 4, time 3 gives 0.5 and time 6 gives 1.25, which clamps to 1. Before
    // start, the negative value clamps to 0.
    return std::clamp(windowProgress(start, length), 0.0f, 1.0f);
}

void ContextCutscene::narrateCues(std::span<const NarrationCue> cues)
{
    // Each cue is tested against this frame's step, so a long step narrates several cues in list
    // order, each with firstLine 0.
    for (const NarrationCue& cue : cues)
        if (cueAt(cue.time))
            narrate(0, text(cue.key), cue.seconds);
}

void ContextCutscene::addStarfield()
{
    auto* backdrop = new StarfieldLayer;
    backdrop->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"starfield:0")));
    pProps->addChild(backdrop);
}

void ContextCutscene::closingWipe()
{
    CutsceneEvents::wipe(time, 1.0f);
}

void ContextCutscene::fadeOutMusic(double seconds)
{
    KivAudio* audio = KivAudio::active();
    if (!audio || !audio->pCurrentMusic)
        return;
    CutsceneEvents::tell(time, "music", u"fade out");
    audio->pCurrentMusic->setVolume(0.0f, seconds);
    // Clearing the current music lets a later switchMusic to the same stream play it again, and
    // makes a second fade return early.
    audio->pCurrentMusic = nullptr;
}

bool ContextCutscene::soundsHere()
{
    const NetRole* role = NetRole::current();
    // With no network role at all, sounds play.
    return !role || !role->bHostedGame;
}

void ContextCutscene::playSound(const char16_t* name, float frequencyFactor)
{
    auto* sound = static_cast<Sound*>(ResourceManager::active()->find(true, name));
    if (!soundsHere())
        return;
    // A factor of 0 (the default) or below plays the sound at its own frequency. A positive factor
    // scales it, so 1.5 plays at one and a half times its frequency.
    if (frequencyFactor > 0.0f) {
        CutsceneEvents::tell(time, "sound", formatString(u"%s at %.2f times its frequency", name,
                                                         double(frequencyFactor)));
        sound->playAtFrequency(frequencyFactor);
        return;
    }
    CutsceneEvents::tell(time, "sound", name);
    sound->play();
}

void ContextCutscene::playSoundAt(const char16_t* name, float x)
{
    // Reports the sound before playing and does not consult soundsHere itself; the rest is left to
    // playSoundPanned with x and two zeros.
    CutsceneEvents::tell(time, "sound", formatString(u"%s panned at x %.0f", name, double(x)));
    playSoundPanned(name, x, 0.0f, 0.0f);
}

std::u16string ContextCutscene::text(int stringId)
{
    // The int key is converted to StringId and read from the active language.
    return Language::active()->getText(StringId(stringId));
}
