#pragma once
// The ship faces the star beside its construction sign and asks about it.
// The star turns magenta, charges, and five thin beams shoot from it to meet
// in one point; a thick beam from there strikes the frying pan the ship
// holds up and pushes the ship back into a black hole that opens behind it.
// Pan and beam vanish, and the ship spins, shrinking, into the hole as the
// screen goes black and the music fades. The beam hums on a channel of the
// scene's own, which the scene silences when it goes, however it ends. It
// plays the star's theme and ends at 43.3 seconds.

#include "cutscenes/ContextCutscene.h"
#include "media/SoundChannel.h"

class CutscenePropFryingPan;
class CutscenePropIntroPlimStar;
class CutscenePropSpaceship360;
class CutscenePropTaperBeamPlim;
class Renderable;

class ContextCutsceneIntro4 : public ContextCutscene {
public:
    ContextCutsceneIntro4();
    ~ContextCutsceneIntro4() override;

    void tickContents(double time, double dt) override;

    static constexpr double kPanOutAt = 21.3;
    static constexpr double kThickBeamAt = 23.3;
    static constexpr double kHoleAt = 29.3;
    static constexpr double kPanGoneAt = 35.3;
    static constexpr double kWipeAt = 41.3;
    static constexpr double kEndAt = 43.3;
    static constexpr float kShipHeight = 70.0f;
    // Where the five thin beams meet and the thick one starts.
    static constexpr Vec3 kFocus{0.0f, 70.0f, 0.0f};

    SoundChannel beamChannel;
    CutscenePropIntroPlimStar* pStar = nullptr;
    Renderable* pUnderConstruction = nullptr;
    // Hidden until kPanOutAt; gone from kPanGoneAt, like the thick beam.
    CutscenePropFryingPan* pFryingPan = nullptr;
    CutscenePropTaperBeamPlim* pBeam = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    // A thin beam from a point of the star to the focus, humming higher.
    void shootThinBeam(const Vec3& fromStar, float pitch);
    void tuneBeam(float pitch);
    void stopBeamSound();
    // The pan in front of the ship at a distance, and the beam onto it.
    void holdPanAt(float inFront);
};
