#pragma once
// A player's ship. Its PlayerInfo makes it; the server moves it to where the
// player steers, clamped to the play field; clients show their own ship one
// ping late and other ships interpolated between the server's updates. It
// carries the weapon, the missile launcher and the active specials, the
// weapon's heat with its overheat, a vertical recoil, and a five-state life:
// entry from below the screen, play, death, respawn, playing along without
// lives. One hit kills it.

#include "world/GameObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class PlayerSpecial;
class ShipLooks;

class PlayerObject : public GameObject {
public:
    KIV_DECLARE_CLASS()

    enum State : int32_t {
        STATE_START = 1,
        STATE_ENTERING = 2,
        STATE_PLAYING = 3,
        STATE_DYING = 4,
        STATE_OUT_OF_LIVES = 5,
    };
    static constexpr float kCircleRadius = 18.0f;
    static constexpr float kEntryDepth = -256.0f;
    static constexpr int32_t kMaxWeaponType = 6;
    static constexpr int32_t kMaxSavedWeaponLevel = 1000;

    PlayerObject();
    // Destroys the specials, the weapon and the missile launcher.
    ~PlayerObject() override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                HitCircle* circle) override;
    void local_onStateChange() override;
    void onCollision(HitCircle* own, HitCircle* other) override;
    virtual void serializeProgress(int32_t mode, Packet& packet);
    virtual void local_say(int32_t textNumber, const std::u16string& text, double seconds);
    virtual void local_setServerPosition(float x, float y, float z, bool bStill);

    // The ship's sprite, flame, streaks, steering marker and speech bubble,
    // made on a machine that draws (a graphics device and the game's
    // resources) the first time they are needed; null elsewhere.
    ShipLooks* looks();

    // Whether a special in the specials list shields the ship.
    bool isShielded() const;
    int32_t weaponType() const;
    int32_t weaponLevel() const;

    // Remote calls.
    void construct(PlayerInfo* owner);
    void local_construct(PlayerInfo* owner);
    void setServerPosition(float x, float y, bool bStill);
    void teleport(float x, float y);
    void local_teleport(float x, float y);
    void setHeatReserve(float value);
    void local_setHeatReserve(float value);
    void setCoolingRate(float value);
    void setOverheated(bool value);
    void local_setOverheated(bool value);
    void setWeapon(int32_t type, int32_t level);
    void local_setWeapon(int32_t type, int32_t level);
    void recoil(float strength, float decay);
    void local_recoil(float strength, float decay);
    void say(int32_t textNumber, const std::u16string& text, double seconds);

    float heatReserve = 1.0f;
    float coolingRate = 0.35f;
    bool bOverheated = false;
    // The weapon, the missile launcher and the specials list are registered
    // objects outside the tree: weak links, so that a network delete or the
    // role's end never leaves the ship pointing at nothing.
    GameObject* weapon() const { return static_cast<GameObject*>(weaponLink.pTarget); }
    PlayerSpecial* missileLauncher() const;
    KivBase* specials() const { return specialsLink.pTarget; }
    ObjectLink weaponLink{this};
    ObjectLink launcherLink{this};
    ObjectLink specialsLink{this};
    float tilt = 0.0f;
    Vec3 serverPosition;
    // Moves other players' ships from the last update to the next one in
    // one network tick.
    struct Smoother {
        Vec3 start;
        Vec3 current;
        Vec3 target;
        // From 0 at the update to 1 at the target.
        float time = 0.0f;
        void restart(Vec3 to);
        void reset(Vec3 at);
        // The updates come once a tick period of the role (a recorded
        // game's own period, never 0, when one is played back).
        void tick(double dt, double tickPeriod);
    } smoother;
    float recoilDecay = 0.0f;
    float recoilLeft = 0.0f;
    float recoilStrength = 0.0f;

private:
    // Steps the looks after a client tick placed the ship.
    void flyLooks(double time, double dt);
    void renderSpecials(bool bBehind);
    // The specials list, the weapon and the launcher, any of them null.
    std::array<KivBase*, 3> parts() const;
    void tickServer();
    void tickClient(double time, double dt);
    void placeWithRecoil();
    void enableCircles(bool value);
    void destroyWeapon();

    std::unique_ptr<ShipLooks> shipLooks;
};
