#pragma once
// The UFO boss: a flying saucer with three to six gun arms that ends four of
// the planets. The saucer is the group itself, with the hit points, the hit
// circles, the flight and the engine sound; the arms are its members, gun
// parts without hit points. It flies from leg to leg along random curves in
// the upper half of the screen, its arms sweeping to the bottom edge, and at
// each stop fires a fixed number of volleys in the pattern of its class.
// When the saucer's hit points run out the whole boss dies at once, every
// enemy shot on the screen vanishes, and the arms go with it.
//
// The state machine runs on every machine from the server's timers; the
// legs come from the network generator, the aims at players and the volleys
// are the server's and reach the clients as the arms' calls.

#include "core/ObjectLink.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Ricochet.h"
#include "media/Renderable.h"

#include <cstdint>
#include <memory>
#include <vector>

class SoundChannel;
class Tentacle;
class Texture;

class UfoBoss : public EnemyGroup {
public:
    KIV_DECLARE_CLASS()

    enum State : int32_t { STATE_FLY = 1, STATE_AIM, STATE_FIRE, STATE_REAIM };

    // One arm: its class, its root on the saucer, the direction of the
    // unbent arm and whether it wears the long arm sprite.
    struct GunPlace {
        Tentacle* (*make)();
        float x;
        float y;
        float baseAngle;
        bool bLongArm;
    };
    // What tells the four saucers apart.
    struct Tuning {
        int32_t pointValue;
        int32_t hitPoints;
        double legRate;
        double postVolleyDelay;
        int32_t volleysPerStop;
        double reaimDelay;
        std::vector<GunPlace> guns;
        // The order the construct body makes the arms in, as gun indices.
        std::vector<int32_t> madeOrder;
    };

    // The first aim eases at this rate and comes this long before the first
    // volley; re-aims are faster.
    static constexpr double kFirstAimRate = 1.0;
    static constexpr double kFirstAimDelay = 1.0;
    static constexpr double kReaimRate = 3.0;

    // A saucer without arms or tuning (the registry's).
    UfoBoss();
    explicit UfoBoss(const Tuning& tuning);
    // Stops the engine on a client.
    ~UfoBoss() override;

    // The group (flight and arms); on clients the body's animation and the
    // engine's pan.
    void tick(double time, double dt) override;
    // The arms, then the saucer over them.
    void render() override;
    // The enemy's fields, the state and its time, the volley count and the
    // arms; a state or volley count out of range is a read error.
    void netReplicate(Packet& packet) override;
    // Fly, aim, volley, re-aim; every machine.
    void local_onStateChange() override;
    // A ricochet on clients, at most one per half second, none for the kill.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow; every enemy shot goes; the explosion on clients.
    void onKilled(GameObject* killer) override;

    // Every machine: what the four saucers' construct bodies share (parts,
    // placement above the screen, three circles, the engine on clients).
    void local_construct();
    // Every machine: the whole construct body of a tuned saucer.
    void buildAndStart();
    // Every machine: a new leg to a random point and every arm swept.
    void startLeg(double rate);

    // The arm of that gun index, or null when it is gone.
    Tentacle* gun(int32_t index) const;
    int32_t gunCount() const { return int32_t(guns.size()); }
    const Tuning* tuning() const { return pTuning; }

    std::unique_ptr<SoundChannel> engineSound;
    Texture* bodyFrames;
    float bodyPhase = 0.0f;
    Ricochet ricochet;
    Renderable body;
    std::vector<std::unique_ptr<ObjectLink>> guns;
    int32_t volley = 0;

protected:
    // Server: the volley pattern's aims and shots of each class.
    virtual void aimGuns(double rate) { (void)rate; }
    virtual void fireGuns() {}
    // Server: the ship of a random player, or false when there is none.
    static bool findPlayer(Vec3& at);
    // Server: an arm's aim and shot, when the arm is still there.
    void aimGun(int32_t index, const Vec3& point, double rate);
    void fireGun(int32_t index);
    // Points near the bottom corners of the screen.
    static Vec3 lowerLeft();
    static Vec3 lowerRight();

private:
    const Tuning* pTuning = nullptr;
};
