#pragma once
// Meanwhile, at the star's building site: the view eases right past a bobbing
// construction sign to the star. A flying saucer arrives, rings the door bell
// and complains; the star looks at it, blushes, charges and fires five beams
// while the saucer backs away, and a sixth, wide beam blows the saucer up
// with smoke, sparks, a bang and a shaking view. The narrator opens and
// closes; the screen closes and the scene ends at 57.8 seconds. The chapter
// map's music plays on until this scene fades it out.

#include "cutscenes/ContextCutscene.h"
#include "media/SoundChannel.h"

class CutscenePropFlyingSaucer;
class CutscenePropIntroPlimStar;

class ContextCutsceneMeanwhile1 : public ContextCutscene {
public:
    ContextCutsceneMeanwhile1();
    // The beams' hum stops with the scene, even when it is skipped mid-shot.
    ~ContextCutsceneMeanwhile1() override;

    void tickContents(double time, double dt) override;

    static constexpr double kEnd = 57.8;

    // The beams' hum.
    SoundChannel beamChannel;
    // The saucer and the beams, removed together.
    KivBase* pSaucerGroup = nullptr;
    CutscenePropIntroPlimStar* pStar = nullptr;
    // Null until the saucer arrives at 20 seconds and after it is gone.
    CutscenePropFlyingSaucer* pSaucer = nullptr;
    Renderable* pUnderConstruction = nullptr;

private:
    void saucerBubble(int key, double seconds);
    // A beam from the star's point at + offset to where the beams meet.
    void beam(const Vec3& offset, float frequency);
    void hit();
    void removeSaucerAndBeams();
    void stopBeamHum();
};
