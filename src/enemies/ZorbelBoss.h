#pragma once
// The big enemy bird that ends a planet in a boss wave. Seven sprites make
// it (body, two bending wings, two feet, a head that winces when hurt); it
// drops in from above the screen, then roams the upper screen on the
// server's random flights, flaps, bobs and squashes as it breathes, drops
// eggs on the enemy's schedule, sheds feathers and squawks when hit, and
// dies in a large explosion that clears every enemy shot from the screen.
// The tuned bosses of three planets and the clothed birds derive from it.

#include "enemies/Enemy.h"
#include "media/Renderable.h"

#include <cstdint>

class CurvedStrip;
class Texture;

class ZorbelBoss : public Enemy {
public:
    KIV_DECLARE_CLASS()

    // The design screen's height: the entry flight runs from 0.75 to 0.25 of it.
    static constexpr float kDesignHeight = 480.0f;
    // The length of the handles of every flight.
    static constexpr float kHandle = 200.0f;
    // The wing sprite's anchor: left edge, middle, so the wing bends about its root.
    static constexpr int kWingAnchor = 4;

    // The parts and the enemy tuning every big bird shares.
    ZorbelBoss();
    ~ZorbelBoss() override;

    // The node, the server's roaming flights, the breathing, then on clients
    // the wings, feet and head; then the enemy's attack schedule.
    void tick(double time, double dt) override;
    // Wings, feet, body and head, then the enemy's drawing.
    void render() override;
    // The enemy's fields, then the base position and the flap phase.
    void netReplicate(Packet& packet) override;
    // The object's transform, then the same as every part's post-transform.
    void updateXform() override;
    // On clients: the hurt look, feathers and at most one pluck a half second.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, the enemy shots cleared, and on clients the explosion.
    void onKilled(GameObject* killer) override;
    // One egg dropped below the bird, on every machine.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: parts, entry flight from above startX, hit
    // points, the flap phase and three hit circles.
    void construct(float startX);
    void local_construct(float startX);

    // A wing's strip textured from a sprite frame, anchored at its root.
    void textureWing(Renderable& wing, const std::u16string& frameName);
    CurvedStrip* wingStrip(Renderable& wing) const;

    Vec3 basePosition;
    float roamMinX = -300.0f;
    float roamMaxY = 240.0f;
    float roamMaxX = 300.0f;
    float roamMinY = -50.0f;
    float flightSpeed = 0.0f;
    float eggSpeedMin = 0.0f;
    float eggSpeedMax = 0.0f;
    float bossScale = 1.0f;
    int32_t bossHitPoints = 0;
    float flapPhase = 0.0f;
    Renderable body;
    Renderable rightWing;
    Renderable leftWing;
    Renderable rightFoot;
    Renderable leftFoot;
    Texture* headFrames = nullptr;
    Renderable head;
    float hitShake = 0.0f;
    double lastPluckTime = 0.0;
    double lastFeatherTime = 0.0;

protected:
    // Shows a sprite frame on a part; a new sprite refreshes its transform.
    static void showSprite(Renderable& part, const std::u16string& frameName);

private:
    // Server: a flight to a random point of the roaming area.
    void startRoaming();
    // Clients: wing beat, feet and the head's frame for this flap.
    void animateParts(double time, double dt, float flapCosine);
    // Clients: the explosion, its sounds and the camera shake.
    void explode();
};
