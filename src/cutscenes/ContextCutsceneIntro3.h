#pragma once
// The ship leaves the sun and flies far to the left, to a star beside a
// bobbing construction sign. The music stops with a needle scratch and the
// star's theme starts as the ship speaks; the star looks about while the
// narration runs; then its feathered bodyguard flies in from behind it
// towards the ship, growing as it comes, and the screen goes black. It ends
// at 45.25 seconds.

#include "cutscenes/ContextCutscene.h"

class CutscenePropIntroBoss;
class CutscenePropIntroPlimStar;
class CutscenePropSpaceship360;
class Renderable;

class ContextCutsceneIntro3 : public ContextCutscene {
public:
    ContextCutsceneIntro3();

    void tickContents(double time, double dt) override;

    static constexpr double kBossAt = 34.25;
    static constexpr double kWipeAt = 43.25;
    static constexpr double kEndAt = 45.25;
    // The ship's flight from the sun to the star, at this height.
    static constexpr float kShipHeight = 70.0f;

    CutscenePropIntroPlimStar* pStar = nullptr;
    // Null until kBossAt.
    CutscenePropIntroBoss* pBoss = nullptr;
    Renderable* pUnderConstruction = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    void stopTheMusic();
    void bringTheBoss();
};
