#pragma once
// The base of the seven weapons a ship carries. On the server it decides when
// the ship shoots while the fire button is held (the first shot of a press at
// once for half the heat, then one every fire period), charges the ship's
// heat, and turns each shot into one fire call that runs the weapon's pattern
// on every machine, so that every machine makes the same shots under the same
// UIDs. It carries the power level; the patterns have one row for each level
// from 0 to 9, one for 10 to 19 and one for 20 and above.
//
// The ship owns its weapon (registered, outside the tree) and ticks and draws
// it; the weapon's own children are its persistent shots (rays, beams).

#include "world/GameObject.h"

#include <cstdint>

class PlayerObject;

class Weapon : public GameObject {
public:
    KIV_DECLARE_CLASS()

    enum Type : int32_t {
        WEAPON_DEFAULT = 0,
        WEAPON_NEUTRON = 1,
        WEAPON_LASER = 2,
        WEAPON_GATLING = 3,
        WEAPON_LIGHTNING = 4,
        WEAPON_PLASMA = 5,
        WEAPON_FORK = 6,
        WEAPON_COUNT = 7,
    };
    // The pattern rows: one per level 0 to 9, then 10 to 19, then 20 and up.
    static constexpr int32_t kRowCount = 12;
    static constexpr double kPressGap = 0.1;

    // A new, unregistered weapon of the type with no owner and level -1; any
    // other value is a fatal error.
    static Weapon* createByType(int32_t type);
    // The pattern row of a level: -1 for a level below 0 (no row), the level
    // itself up to 9, 10 for 10 to 19, 11 from 20.
    static int32_t patternRow(int32_t level);

    // The fire timing on the server, then the children on every machine.
    void tick(double time, double dt) override;
    // Owner, then the level and the heat per shot.
    void netReplicate(Packet& packet) override;

    // Sends the fire call with the ship's position.
    virtual void shoot();
    // The first and the last tick of firing (server).
    virtual void startFiring() {}
    virtual void stopFiring() {}
    // One volley at the fire position, on every machine; nothing here.
    virtual void fire(float x, float y, float z) { (void)x, (void)y, (void)z; }
    // Stores the level and, in a local game, remembers it in the profile.
    virtual void setLevel(int32_t newLevel);

    // The ship of the owning player, or null.
    PlayerObject* ownerShip() const;

    // Remote calls, every machine.
    void rpcFire(float x, float y);
    void rpcConstruct(PlayerInfo* owner);
    void local_construct(PlayerInfo* owner);
    void rpcSetLevel(int32_t newLevel);

    int32_t type = WEAPON_COUNT;
    double firePeriod = 1.0;
    double pressGap = kPressGap;
    double lastShotTime = 0.0;
    double heldTime = 0.0;
    float heatPerShot = 0.0f;
    bool bFiring = false;
    int32_t level = -1;

protected:
    // The fire sound panned at x, its pitch rising with the level: the
    // level over divisor, clamped to 0..1, halved, plus offset.
    void playFireSound(const char16_t* sound, float x, float divisor, float offset) const;
    // The shared steps after a shot is made and launched: the hooks of an
    // arrived object, then it joins parent (a layer, or the weapon).
    static void finishShot(KivBase* shot, KivBase* parent);
    // The game controller's player-shot layer.
    static KivBase* playerShotLayer();

private:
    // One tick of the fire timing (server, calls sent to the clients).
    void decideShot(double time, double dt);
};
