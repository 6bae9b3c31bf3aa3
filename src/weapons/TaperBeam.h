#pragma once
// An enemy beam weapon's shot: a widening cone of light from a fixed point
// that opens over the first quarter of its life, stays open for the middle
// half and closes over the last quarter. While fully open the server hits
// the first ship circle inside the cone on every tick. It dies with the gun
// or boss that fired it.

#include "core/ObjectLink.h"
#include "weapons/Projectile.h"
#include "world/LoopingSound.h"

class Sound;
class StripQuad;

class TaperBeam : public Projectile {
public:
    KIV_DECLARE_CLASS()

    // The strip's segments and the length it is drawn at.
    static constexpr int32_t kSegments = 8;
    static constexpr float kDrawnLength = 1000.0f;

    TaperBeam();
    // Stops the sound with a fade, forgets the emitter.
    ~TaperBeam() override;

    void tick(double time, double dt) override;
    // GameObject's fields, then maxWidth, progress and rate as 16-bit floats.
    void netReplicate(Packet& packet) override;

    // The width of the cone at the current progress, and whether it is open
    // (hitting).
    float width(bool* bOpen = nullptr) const;

    // Remote call, every machine.
    void launch(GameObject* newEmitter, float x, float y, float angle, float newMaxWidth, float newRate);
    void local_launch(GameObject* newEmitter, float x, float y, float angle, float newMaxWidth, double newRate);

    Sound* beamSound = nullptr;
    float startWidth = 0.0f;
    float scrollSpeed = 0.0f;
    LoopingSound loopSound;
    ObjectLink emitter{this};
    float maxWidth = 0.0f;
    float progress = 0.0f;
    double rate = 0.0;

protected:
    // The concrete beam's strip sprite and sound.
    void build(const char16_t* spriteName, const char16_t* soundName, float newStartWidth, float newScrollSpeed);
    StripQuad* strip() const;
};
