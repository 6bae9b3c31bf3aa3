#pragma once
// A comet flying straight on, turning slowly, its tail flickering behind it.
// Once it has left the view moving away (and its tail was not drawn in the
// last frame) it ends itself, so a shower does not pile up.

#include "media/Renderable.h"

class CutscenePropComet : public Renderable {
public:
    CutscenePropComet(const Vec3& where, float direction, float speed);

    void tick(double time, double dt) override;
    // The comet, then its tail.
    void render() override;

    Renderable tail;
    float speed;
    float direction;
    float tailPhase;
    float spin;

private:
    bool hasLeftTheView(float c, float s) const;
};
