#pragma once
// A bigger neutron bullet: more damage, a wider hit, a higher speed.

#include "weapons/BulletNeutron.h"

class BulletNeutron1 : public BulletNeutron {
public:
    KIV_DECLARE_CLASS()
    BulletNeutron1();
};
