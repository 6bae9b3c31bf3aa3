#pragma once
// The first big bird, alone at the centre: slow, sparse eggs, a cry when it
// arrives.

#include "enemies/ZorbelBoss.h"

class ZorbelBoss1 : public ZorbelBoss {
public:
    KIV_DECLARE_CLASS()
    ZorbelBoss1();

    // Remote call, every machine: the big bird's construct body, then on
    // clients its cry and a camera shake.
    void construct(float startX);
    void local_construct(float startX);
};
