/*
 * Carries out the world's presentation requests on this client: each method finds the current
 * controller, client role, mixer, overlay or graphics it needs, and does nothing (or answers 0)
 * when that is absent. install makes this the active presentation and remembers the one before,
 * which the destructor puts back.
 */
#include "shell/ClientPresentation.h"

#include "app/Global.h"
#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "flow/ContextHud.h"
#include "flow/GameController.h"
#include "media/AudioMixer.h"
#include "media/FloatingLabel.h"
#include "media/KivAudio.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "net/NetRole.h"
#include "shell/GameClient.h"
#include "shell/MessageViewer.h"
#include "world/EffectDetail.h"
#include "world/EffectSpawners.h"
#include "world/FlareSparks.h"
#include "world/WorldController.h"

#include <numbers>

namespace {

constexpr float kFullCircle = 2.0f * std::numbers::pi_v<float>;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Null when no world controller is current, and then the effect methods drop their work.
KivBase* topEffectsLayer()
{
    WorldController* controller = WorldController::current();
    return controller ? controller->layer(WorldController::LAYER_TOP_EFFECTS) : nullptr;
}

}  // namespace

void ClientPresentation::install()
{
    previous = active();
    WorldPresentation::install(this);
}

ClientPresentation::~ClientPresentation()
{
    // Restores only while still installed, so a presentation installed later is not displaced.
    if (active() == this)
        WorldPresentation::install(previous);
}

Sound& ClientPresentation::sound(const std::u16string& name)
{
    return *static_cast<Sound*>(ResourceManager::active()->find(true, name));
}

void ClientPresentation::playSound(const std::u16string& name)
{
    sound(name).play();
}

void ClientPresentation::playPanned(const std::u16string& name, float pan, float frequencyFactor)
{
    // A channel of its own, let go at once: a started channel plays out, one
    // the sound's minimum interval kept from starting is given back.
    SoundChannel channel(&sound(name));
    // The pan is set only with a mixer and a channel actually obtained; the frequency and play
    // calls run either way.
    if (AudioMixer* mixer = KivAudio::activeMixer(); mixer && channel.channel)
        mixer->setAttribute(channel.channel, AudioMixer::ATTRIB_PAN, pan);
    channel.setFrequency(frequencyFactor, 0.0);
    channel.play();
}

void ClientPresentation::floatingText(const std::u16string& text, uint32_t color, Vec3 at, double seconds)
{
    KivBase* layer = topEffectsLayer();
    Global* global = Global::active();
    // Without an effects layer, global state or the outlined small font, the text is not shown at
    // all.
    if (!layer || !global || !global->fontSmallOutline)
        return;
    // The label rises at kFloatingRise along y and lasts the given seconds.
    layer->addChild(new FloatingLabel(global->fontSmallOutline, at, text, color, Vec3{0.0f, kFloatingRise, 0.0f},
                                      seconds));
}

void ClientPresentation::shipExplosion(Vec3 at)
{
    KivBase* layer = topEffectsLayer();
    if (!layer)
        return;
    // Smoke and sparks only at effect detail 1 or above; the explosion burst always, each burst
    // spread over the full circle.
    if (effectDetailLevel() >= 1) {
        layer->addChild(makeSmokeBurst(15, at, 50.0f, 150.0f, 0.0f, kFullCircle, 2.0f, 4.0f, kWhite, 0.33, 0.5));
        layer->addChild(new FlareSparks(20, at, 150.0f, 300.0f, 0.0f, kFullCircle, 0, 2.0f, 0.5));
    }
    layer->addChild(makeExplosionBurst(10, at, 10.0f, 100.0f, 0.0f, kFullCircle, 3.0f, 4.0f, kWhite, 0.4, 0.6));
}

void ClientPresentation::bonusNotice(uint32_t color, const std::u16string& title, const std::u16string& pointsLine)
{
    auto* controller = dynamic_cast<GameController*>(WorldController::current());
    if (controller && controller->pHud)
        controller->pHud->addNotice(color, title, pointsLine);
}

void ClientPresentation::systemMessage(const std::u16string& text)
{
    if (auto* client = dynamic_cast<GameClient*>(NetRole::current()); client && client->messageViewer)
        client->messageViewer->addMessage(text);
}

void ClientPresentation::windDownTransition()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->pContextManager.get() : nullptr;
    if (stack && stack->pFadingOverlay)
        stack->pFadingOverlay->wipeTarget = 0.0f;
}

int32_t ClientPresentation::displayWidth()
{
    const KivGraphics* graphics = KivGraphics::active();
    // 0 when no graphics are active.
    return graphics ? graphics->designWidth : 0;
}
