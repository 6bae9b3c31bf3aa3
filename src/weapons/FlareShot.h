#pragma once
// The cone beam of the lightning and plasma weapons: a bolt from the ship's
// muzzle that locks onto the nearest enemy inside a cone, hits it at every
// strike of its weapon, bends and flickers, and keeps a looping sound while
// it is on. Its position is the muzzle's offset in the owning ship's space.
// The bolt, the flares and the sound exist on clients only.

#include "core/ObjectLink.h"
#include "weapons/ContinuousShot.h"
#include "world/InterpolatedValue.h"
#include "world/LoopingSound.h"

class BoltStrip;
class Sound;

class FlareShot : public ContinuousShot {
public:
    KIV_DECLARE_CLASS()

    // The debug level bit that draws the cone on clients.
    static constexpr int32_t kDebugShowCone = 0x100;

    FlareShot();
    // Stops the sound with a fade; forgets the goal.
    ~FlareShot() override;

    void tick(double time, double dt) override;
    // The children as a game object draws them, then the debug cone.
    void render() override;
    // GameObject's fields, then aimAngle and coneAngle (16-bit floats),
    // bFiring (a bit), damage (int), intensity (16-bit float).
    void netReplicate(Packet& packet) override;
    // The hit, then a glint burst on clients.
    void onImpact(HitCircle* circle, float x, float y, float z) override;
    // One strike, on the server: the nearest enemy circle in the cone.
    void fire() override;

    // Remote calls, every machine.
    void launch(PlayerInfo* owner, float x, float y, float newAimAngle, float newConeAngle, int32_t newDamage,
                float newIntensity);
    void local_launch(PlayerInfo* owner, float x, float y, float newAimAngle, float newConeAngle,
                      int32_t newDamage, float newIntensity);
    void setFiring(bool bOn);
    void local_setFiring(bool bOn);
    void setGoal(HitCircle* circle);
    void local_setGoal(HitCircle* circle);
    void rpcImpactOwn(HitCircle* circle, float x, float y);

    HitCircle* goalCircle() const;

    // The pictures, children of the shot on clients; null on the server, and
    // once a peer's call destroyed the shot's children.
    BoltStrip* bolt() const;
    Renderable* muzzleFlare() const;
    Renderable* hitFlare() const;
    Sound* missSound = nullptr;
    Sound* hitSound = nullptr;
    float intensity = 0.0f;
    InterpolatedValue wobble{20.0f, 0};
    ObjectLink goal{this};
    // Links, not pointers: the pictures go with the shot's children.
    ObjectLink boltLink{this};
    ObjectLink muzzleFlareLink{this};
    ObjectLink hitFlareLink{this};
    LoopingSound loopSound;
    float aimAngle = 0.0f;
    float coneAngle = 0.0f;
    bool bFiring = false;
    // The sound the loop plays now (clients).
    Sound* loopPlaying = nullptr;

protected:
    // The concrete beam's damage, sounds and, on clients, its pictures.
    void build(int32_t kind, int32_t newDamage, const char16_t* missName, const char16_t* hitName,
               const char16_t* flareName, BoltStrip* (*makeBolt)());
    // The bolt's shape for a length, a bend and whether it hits; a bare cone
    // beam has no bolt.
    virtual void shapeBolt(float length, float bend, bool bLit) { (void)length, (void)bend, (void)bLit; }

private:
    // Clients: the loop plays sound at the ship with the beam's pitch.
    void playLoop(Sound* sound);
    void pan(float x);
    void tickPicture();
};
