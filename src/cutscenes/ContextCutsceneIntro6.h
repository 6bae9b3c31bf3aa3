#pragma once
// A black hole opens in empty space with a low hum and throws the ship out,
// spinning and growing, to rest on the right while the hole closes. A long
// exchange of narration and bubbles follows; then the ship speeds off to the
// right, turns and races back to the left across the view as the screen goes
// black and the music fades. The hum plays on a channel of the scene's own,
// which the scene silences when it goes. It keeps the music that plays and
// ends at 56 seconds.

#include "cutscenes/ContextCutscene.h"
#include "media/SoundChannel.h"

class CutscenePropBlackHole;
class CutscenePropSpaceship360;

class ContextCutsceneIntro6 : public ContextCutscene {
public:
    ContextCutsceneIntro6();
    ~ContextCutsceneIntro6() override;

    void tickContents(double time, double dt) override;

    static constexpr double kHoleAt = 3.0;
    static constexpr double kShipAt = 6.0;
    static constexpr double kHoleClosesAt = 11.0;
    static constexpr double kWipeAt = 54.0;
    static constexpr double kEndAt = 56.0;

    SoundChannel humChannel;
    // Null until kHoleAt; marked dead at kHoleClosesAt and not used again.
    CutscenePropBlackHole* pBlackHole = nullptr;
    // Null until kShipAt; also the speaker.
    CutscenePropSpaceship360* pShip = nullptr;

private:
    void openTheHole();
    void throwTheShipOut();
};
