#pragma once
// A group of particles that goes when they have: its tick ticks them, and in
// the first tick that finds none left it marks itself dead, so that its parent
// deletes it on its next walk. It answers as a plain tree object.

#include "core/KivBase.h"

class ParticleBurst : public KivBase {
public:
    void tick(double time, double dt) override;
};
