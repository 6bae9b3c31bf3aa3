#pragma once
// What a client's world shows and plays: the sounds, floating texts, bursts,
// notices and messages of the world objects. The network manager installs
// the real one for the life of each game, which draws into the game
// controller's layers and plays through the audio service; without one (a
// server alone, a test) nothing is shown.
// World code calls it only on clients, inside client-only code.

#include "media/Vec3.h"

#include <cstdint>
#include <string>


class WorldPresentation {
public:
    static WorldPresentation* active();
    static void install(WorldPresentation* presentation);

    // A sound once, with its own pitch variation.
    virtual void playSound(const std::u16string& name) = 0;
    // A sound once at a stereo pan (-1 left .. 1 right) and a factor of its
    // default frequency, unless it played within its minimum interval.
    virtual void playPanned(const std::u16string& name, float pan, float frequencyFactor) = 0;
    // A label that drifts up and fades: "OVERHEAT!", "+%d".
    virtual void floatingText(const std::u16string& text, uint32_t color, Vec3 at, double seconds) = 0;
    // The smoke, sparks and explosion of a destroyed ship.
    virtual void shipExplosion(Vec3 at) = 0;
    // A bonus notice on the HUD of this machine's player.
    virtual void bonusNotice(uint32_t color, const std::u16string& title, const std::u16string& pointsLine) = 0;
    // A line in the client's message viewer.
    virtual void systemMessage(const std::u16string& text) = 0;
    // Lets a screen transition in progress wind down (its target to 0), as
    // an overlay opens or closes.
    virtual void windDownTransition() = 0;
    // The display width in design units (0 on a machine without one).
    virtual int32_t displayWidth() = 0;

protected:
    ~WorldPresentation() = default;
};
