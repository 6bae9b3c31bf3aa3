#pragma once
// One particle of a missile's exhaust stream, recycled by its exhaust.

#include "media/Renderable.h"

class ExhaustParticle : public Renderable {
public:
    ExhaustParticle();

    float life = 0.0f;
    Vec3 velocity;
    float rate = 0.0f;
};
