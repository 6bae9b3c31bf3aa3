#pragma once
// The base of every shot, the players' and the enemies': bullets, streaks,
// rays, beams, bolts and eggs. A shot carries its damage and damage kind. The
// server's copy looks for a target; when it finds one it sends an impact call
// that runs on every machine, each machine makes the target take the hit in
// its own copy of the world, and the server removes the shot unless it is one
// that keeps hitting.

#include "world/GameObject.h"
#include "world/WorldController.h"

#include <cstdint>

class HitCircle;

class Projectile : public GameObject {
public:
    KIV_DECLARE_CLASS()

    // Damage kinds of the player shots; enemy shots and blasts use 0.
    enum DamageKind : int32_t {
        DAMAGE_PLAIN = 2,
        DAMAGE_LIGHTNING = 4,
        DAMAGE_NEUTRON = 8,  // neutron bullets and plasma beams
        DAMAGE_FORK = 16,
    };

    Projectile() = default;

    // The shot hits the circle's owner at (x, y, z); every machine.
    virtual void onImpact(HitCircle* circle, float x, float y, float z);

    // Whether a shot may strike this circle: it is there, enabled, and its
    // owner is not untouchable.
    static bool isUsable(const HitCircle* circle);
    // The running game's enemy circles and player-side circles (null without
    // a game controller).
    static KivBase* targetList();
    static KivBase* playerList();
    // Whether this machine shows the shots' effects: a client, at detail 1 or more.
    static bool showsEffects();
    // Appends an effect to one of the game's layers (deleted when there is none).
    static void addEffect(KivBase* effect, WorldController::Layer layer = WorldController::LAYER_TOP_EFFECTS);
    // The owner's statistic of shots fired grows by one.
    static void countShotFired();

    // Remote calls, every machine; a client never starts them.
    // The impact at an exact point (z travels as 0).
    void rpcImpact(HitCircle* circle, float x, float y);
    // The impact at wherever each machine's copy of the shot is.
    void rpcCollide(HitCircle* circle);
    void local_collide(HitCircle* circle);

protected:
    // The first usable enemy circle that a circle of this radius about the
    // shot's position overlaps (strictly), in list order; null when none.
    HitCircle* firstTouched(float radius) const;
    // One tick of a straight shot at a constant speed: it moves along its
    // heading; on the server it strikes the first enemy circle it touches,
    // then is removed once it has left the screen.
    void flyAndStrike(float speed, double dt, float hitRadius);
    // Shows the registered sprite frame of that name.
    void useSprite(const char16_t* frameName);

public:
    int32_t damageKind = 0;
    int32_t damage = 1;
    bool bRemoveOnImpact = true;
};

// The design display's size, as the game's edges are reckoned (800 x 480
// where no graphics device runs).
int32_t designDisplayWidth();
int32_t designDisplayHeight();
