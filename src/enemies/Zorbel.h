#pragma once
// The common enemy bird of most waves. It flies wherever its attach node
// takes it, flaps, bobs, squashes and blinks, jolts and squawks when hit,
// lays eggs at random intervals, and dies in a puff of smoke and a feather
// with a cry. Its skin, toughness, value and loot follow the planet; one bird
// in 200 wears the golden skin and carries three big coins.

#include "enemies/Enemy.h"
#include "media/Renderable.h"
#include "world/InterpolatedValue.h"

#include <cstdint>

class Texture;

class Zorbel : public Enemy {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kSkinCount = 25;
    // The golden skin: a bird that wears it keeps it.
    static constexpr int32_t kSpecialSkin = 24;
    // One bird in this many is special.
    static constexpr uint32_t kSpecialOdds = 200;

    // The looks-only draws: blink length and a first flap phase.
    Zorbel();
    // The blink, the wings, the jolt, then the enemy.
    ~Zorbel() override;

    // Flaps and places the body from the attach node; then the enemy's tick.
    void tick(double time, double dt) override;
    // Wings, body and children, then the closed eyes while blinking.
    void render() override;
    // The enemy's fields, then the skin (one outside the table is a read
    // error) and the upright flag.
    void netReplicate(Packet& packet) override;
    // Circles, attack timing, points, loot by the game's progress, skin.
    void netPostReplicate() override;
    // A jolt and a pluck sound, unless the hit killed.
    void onHitEffect(float x, float y, float z, bool bKilled) override;
    // The kill flow, then smoke, a feather and a cry on clients.
    void onKilled(GameObject* killer) override;
    // An egg straight down from below the bird, on every machine.
    void attack(float x, float y, float z, int32_t code) override;

    // The skin of a planet's birds (planets past the table take its last).
    static int32_t planetSkin(int32_t planet);
    // The body sprite of skinEnum; a skin outside the table ends the game.
    void updateSkinEnum();

    // Remote calls, every machine; a client never sends them.
    void construct();
    void local_construct();
    void setSkin(int32_t skin);
    void local_setSkin(int32_t skin);
    void setUpright(bool bValue);
    void local_setUpright(bool bValue) { bUpright = bValue; }

    // What the bird kin share. An egg laid on every machine at (x, y) with
    // the laying sound; the jolt of a hit; one pluck sound per half second;
    // the smoke, feather and cry of a death on clients.
    static void layEgg(float x, float y);
    static void jolt(InterpolatedValue& hitJolt);
    static void pluck(float x, double& lastPluckTime);
    static void dieEffects(const Vec3& where, int32_t smokeCount);

    float bodyScale = 1.0f;
    float flapRate = 1.0f;
    float blinkDuration;
    int32_t skinEnum = 0;
    bool bUpright = false;
    double lastPluckTime = 0.0;
    float flapPhase;
    Texture* wingSprite;
    InterpolatedValue hitJolt{4.0f, 2};
    Renderable wings;
    Renderable blink;
    double blinkTimer = 0.0;
};
