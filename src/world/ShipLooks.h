#pragma once
// What a client shows of a player's ship: the banking sprite, the engine
// flame with its puffs, the two wing-tip streaks, the marker of the steering
// target in internet games and the speech bubble. The ship owns its looks on
// a machine that draws, places them every client tick and draws them in its
// own order, between its weapon and specials.

#include "media/Renderable.h"
#include "media/Vec3.h"
#include "world/ExhaustSpaceship.h"
#include "world/SpeechBubble.h"

#include <cstdint>
#include <string>

class Texture;

class ShipLooks {
public:
    // The looks of the ship of the player with this id (0 to 3): the flame
    // and both streaks in that player's colour.
    explicit ShipLooks(int32_t playerID);

    // Where the ship stands this frame and how it flies.
    struct Flight {
        Vec3 at;
        // Banking, -1 .. 1.
        float tilt = 0.0f;
        // The flame's strength: 1 at rest, more with the starfield's speed
        // and the player's bank.
        float thrust = 1.0f;
        // The effect detail level: the streaks show from 1 on.
        int32_t detail = 1;
    };

    // Places and ticks the parts as the ship stands.
    void fly(const Flight& flight, double time, double dt);
    // The sprite follows the ship's world transform on every machine.
    void follow(const Matrix& shipXform);
    // The steering target of this machine's own ship.
    void placePredictor(const Vec3& at);
    // The speech bubble shows the text for the seconds (0 or less: by its length).
    void say(const std::u16string& text, double seconds);
    // The flame's puffs hidden until each respawns, as the ship re-enters.
    void hidePuffs() { exhaust.hidePuffs(); }

    void renderPredictor()
    {
        if (bShowPredictor)
            predictorSprite.render();
    }
    void renderExhaust() { exhaust.render(); }
    void renderFlares();
    void renderShip() { shipSprite.render(); }
    void renderBubble() { speechBubble.render(); }

    // The frame the sprite shows for a tilt (0 level, up to the last frame
    // banked fully), and whether it is mirrored in x.
    struct Bank {
        int32_t frame;
        bool bMirrored;
    };
    Bank bankFor(float tilt) const;

    Renderable shipSprite;
    Texture* bankFrames;
    ExhaustSpaceship exhaust;
    Renderable leftFlare;
    Renderable rightFlare;
    Renderable predictorSprite;
    SpeechBubble speechBubble{0};
    // Whether the streaks are drawn: the detail level of the last tick.
    bool bShowFlares = true;
    // Only this machine's own ship in an internet game shows where its
    // player steers.
    bool bShowPredictor = false;
};
