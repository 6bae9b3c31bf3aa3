#pragma once
// The space burger: its two pictures take turns every two seconds of the
// scene, the second first.

#include "media/Renderable.h"

class CutscenePropSpaceBurger : public Renderable {
public:
    CutscenePropSpaceBurger();

    void tick(double time, double dt) override;
    void render() override;
    // Both pictures follow the burger's whole transform.
    void updateXform() override;

    Renderable firstFrame;
    Renderable secondFrame;
};
