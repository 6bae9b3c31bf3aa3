#pragma once
// The lightning weapon's cone beam.

#include "weapons/FlareShot.h"

class BulletLightning : public FlareShot {
public:
    KIV_DECLARE_CLASS()
    BulletLightning();

protected:
    void shapeBolt(float length, float bend, bool bLit) override;
};
