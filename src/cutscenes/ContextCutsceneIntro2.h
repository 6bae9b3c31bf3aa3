#pragma once
// The crew sets off from above the earth on a slow drift to the right while
// the camera pans for a minute past the sun to a space burger. Two eggs fly
// out of the distance, one splatting on the screen glass; narration and the
// ship's bubbles tell of lunch and of a flash next to the sun; at the end the
// ship turns round and flies back as the screen goes black. It keeps the
// music that plays and ends at 98 seconds.

#include "cutscenes/ContextCutscene.h"

class CutscenePropSpaceship360;
class Renderable;

class ContextCutsceneIntro2 : public ContextCutscene {
public:
    ContextCutsceneIntro2();

    void tickContents(double time, double dt) override;

    // The eggs live from kEggsAt to kSplatAt only.
    static constexpr double kEggsAt = 15.1;
    static constexpr double kSplatAt = 20.1;
    static constexpr double kWipeAt = 96.0;
    static constexpr double kEndAt = 98.0;
    // The ship stops this far short of the screen's width from the earth.
    static constexpr float kShipTravelShort = 75.0f;
    static constexpr float kShipHeight = -50.0f;
    static constexpr float kSplatSize = 1.25f;

    // The egg that flies off to the left and the one that hits the glass.
    Renderable* pEgg1 = nullptr;
    Renderable* pEgg2 = nullptr;
    CutscenePropSpaceship360* pShip = nullptr;

private:
    void flyEggs(double dt);
    void splat();
};
