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
#include "text/Language.h"
#include "world/MessengerLine.h"
#include "world/SpeechBubble.h"
#include "world/TiledBackdrop.h"

#include <string_view>
#include <vector>

namespace {

std::u16string resourceName(const KivBase* resource)
{
    return ResourceManager::active()->getResourceName(resource);
}

}  // namespace

ContextCutscene::ContextCutscene()
{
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
        line->bRemoveWhenEmpty = false;
        pTextLayer->addChild(line);
        pMessengerLines[i] = line;
    }
}

void ContextCutscene::tick(double frameTime, double frameStep)
{
    previousTime = time;
    ContextBlender::tick(frameTime, frameStep);
}

void ContextCutscene::onActivate(bool)
{
    KivAudio* audio = KivAudio::active();
    if (!pMusic || (audio && audio->pCurrentMusic == pMusic))
        return;
    CutsceneEvents::tell(time, "music", resourceName(pMusic));
    if (audio)
        audio->setMusic(pMusic);
}

void ContextCutscene::narrate(int firstLine, const std::u16string& text, double seconds)
{
    // Every line stands before a separator; one more closes the last.
    std::vector<std::u16string> lines;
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
    if (messenger < 1 || messenger > 3)
        KIV_ERROR(u"Unknown messenger.");
    CutsceneEvents::tell(time, "narration", formatString(u"%d %s", messenger, text));
    pMessengerLines[messenger - 1]->showText(text, seconds);
}

void ContextCutscene::speechBubble(bool mirrored, const std::u16string& text, double seconds)
{
    if (!pSpeaker)
        return;
    auto* bubble = new SpeechBubble(0);
    const float side = mirrored ? -kBubbleOffset : kBubbleOffset;
    const Vec3& at = pSpeaker->position;
    bubble->position = Vec3{at.x + side, at.y + kBubbleOffset, at.z};
    bubble->updateXform();
    if (mirrored) {
        bubble->scale = Vec3{-1.0f, 1.0f, 1.0f};
        bubble->updateXform();
    }
    bubble->show(text, 0.0f, seconds);
    pProps->addChild(bubble);
    CutsceneEvents::tell(time, "bubble",
                         formatString(u"%s at %.0f,%.0f %s", mirrored ? u"mirrored" : u"plain",
                                      double(bubble->position.x), double(bubble->position.y), text));
    playSound(u"speechBeep");
}

void ContextCutscene::panCamera(const Vec3& point, int easing, double seconds)
{
    BlendCamera* camera = blendCamera();
    auto* cue = new CameraCue(point.x, point.y, camera->position.z);
    cue->easingType = easing;
    cue->duration = seconds;
    camera->addChild(cue);
    CutsceneEvents::tell(time, "cue",
                         formatString(u"to %.1f,%.1f easing %d over %.2f s", double(point.x), double(point.y), easing,
                                      seconds));
}

void ContextCutscene::narrateCues(std::span<const NarrationCue> cues)
{
    for (const NarrationCue& cue : cues)
        if (cueAt(cue.time))
            narrate(0, text(cue.key), cue.seconds);
}

void ContextCutscene::playSound(const char16_t* name)
{
    CutsceneEvents::tell(time, "sound", name);
    static_cast<Sound*>(ResourceManager::active()->find(true, name))->play();
}

void ContextCutscene::addStarfield()
{
    auto* backdrop = new TiledBackdrop;
    backdrop->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"starfield:0")));
    pProps->addChild(backdrop);
}

void ContextCutscene::closingWipe()
{
    CutsceneEvents::wipe(time, 1.0f);
}

void ContextCutscene::fadeOutMusic()
{
    KivAudio* audio = KivAudio::active();
    if (!audio || !audio->pCurrentMusic)
        return;
    CutsceneEvents::tell(time, "music", u"fade out");
    audio->pCurrentMusic->setVolume(0.0f, 1.0);
    audio->pCurrentMusic = nullptr;
}

std::u16string ContextCutscene::text(int stringId)
{
    return Language::active()->getText(StringId(stringId));
}
