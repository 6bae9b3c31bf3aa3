#pragma once
// The plasma weapon's cone beam.

#include "weapons/FlareShot.h"

class BulletPlasma : public FlareShot {
public:
    KIV_DECLARE_CLASS()
    BulletPlasma();

protected:
    void shapeBolt(float length, float bend, bool bLit) override;
};
