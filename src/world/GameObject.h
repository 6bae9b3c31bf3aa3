#pragma once
// The base of every object of the game world: ships, enemies, shots, pick-ups,
// player effects and weapons. It adds a point value scaled by the difficulty,
// the owning player, the collision circles that follow it, an untouchable
// flag, a heading, the replication of its placement, the broadcast of its
// state changes to every machine and the collision walk by which player-side
// objects find the enemy circles they touch.
//
// Every world object exists once per machine; the server's copy decides and
// the clients' copies follow through replication and remote calls.

#include "core/ObjectLink.h"
#include "media/Renderable.h"

#include <cstdint>
#include <string>

class HitCircle;
class PlayerInfo;

class GameObject : public Renderable {
public:
    KIV_DECLARE_CLASS()

    GameObject();
    // Clears the owner, then the circles go with the components list.
    ~GameObject() override;

    // Children first when bRenderChildrenFirst, else after the own sprite.
    void render() override;
    // Owner, placement as 16-bit floats, heading, untouchable, circles.
    void netReplicate(Packet& packet) override;
    // The transform, then every live circle follows.
    void updateXform() override;
    // The state broadcast: the engine's state number call, then the
    // state-changed call, both on every machine.
    void onStateChange() override;

    // pointValue x {1, 3, 9}[difficulty].
    virtual int32_t calcPoints();
    // A hit of amount with the damage-kind bits at (x, y, z) through circle;
    // the damage dealt. The base takes none.
    virtual int32_t hit(GameObject* attacker, int32_t amount, int32_t kind, float x, float y, float z,
                        HitCircle* circle);
    virtual void setUntouchable(bool value) { bUntouchable = value; }
    // Entry actions of the states: once on every machine, state set.
    virtual void local_onStateChange() {}
    // A collision the walk found, on every machine.
    virtual void onCollision(HitCircle* own, HitCircle* other) { (void)own, (void)other; }

    // The owning player; an ownerless object is a fatal fault.
    PlayerInfo* getOwner() const;
    PlayerInfo* findOwner() const;
    // A ComponentRef in list for every live circle, in order.
    void registerComponents(KivBase& list);
    // Server: the first enemy circle each own circle touches, as a collision call.
    void checkCollisions();
    // Adds a new circle on every machine: registered, attached, added.
    HitCircle* addHitCircle(float dx, float dy, float radius);
    // The first circle, or null. The circles list holds what a peer sent:
    // walks take only the circles in it.
    HitCircle* firstCircle() const;

    // Remote calls, every machine.
    void setOwner(PlayerInfo* owner);
    void local_setOwner(PlayerInfo* owner);
    void rpcSetUntouchable(bool value);
    void rpcSetPosition(float x, float y);
    void local_setPosition(float x, float y);
    void rpcStateChanged();
    void rpcCollision(HitCircle* own, HitCircle* other);

    // Sets position (x, y, 0) and refreshes.
    void placeAt(float x, float y);

    bool bUntouchable = false;
    bool bRenderChildrenFirst = false;
    uint32_t immunityMask = 0;
    uint32_t resistanceMask = 0;
    uint32_t weaknessMask = 0;
    int32_t pointValue = 0;
    KivBase components;
    ObjectLink owner2;
    float heading = 0.0f;
    Vec3 headingVector;
};

// The stereo pan of a sound at x on a display w units wide: -1 at the left
// edge, 0 in the middle, 1 at the right edge. A display without width (a
// headless machine) pans to the middle.
float soundPan(float x, int32_t displayWidth);
// A sound once on a client; nothing on the server.
void playSoundOnClient(const std::u16string& sound);
// A sound panned by x with a pitch spread, on a client that is not silent.
void playSoundPanned(const std::u16string& sound, float x, float minPitch, float maxPitch);
