#pragma once
// The gatling weapon's streak: thin and fast, a white flash where it hits.
// The bigger tiers are thicker and hit harder.

#include "weapons/GatlingShotBase.h"

class BulletGatling : public GatlingShotBase {
public:
    KIV_DECLARE_CLASS()

    BulletGatling();

    void onImpact(HitCircle* circle, float x, float y, float z) override;
};
