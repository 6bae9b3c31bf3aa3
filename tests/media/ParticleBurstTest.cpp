#include "media/ParticleBurst.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A particle that lives for a number of ticks and notes its own deletion.
class CountedParticle : public KivBase {
public:
    CountedParticle(int life, int& deleted) : life(life), deleted(deleted) {}
    ~CountedParticle() override { ++deleted; }
    void tick(double, double) override
    {
        if (--life <= 0)
            bDead = true;
    }

    int life;
    int& deleted;
};

}  // namespace

// The group ticks its particles, lets its walk delete the dead ones, and
// marks itself dead in the first tick that finds none left, so that the walk
// of its parent deletes it.
TEST(ParticleBurstTest, GoesInTheFirstTickWithoutParticles)
{
    int deleted = 0;
    KivBase layer;
    auto* burst = new ParticleBurst;
    layer.addChild(burst);
    burst->addChild(new CountedParticle(1, deleted));
    burst->addChild(new CountedParticle(2, deleted));

    layer.tick(0, 0.01);
    EXPECT_EQ(deleted, 1) << "a particle goes in the tick it dies";
    EXPECT_FALSE(burst->bDead);
    layer.tick(0, 0.01);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(layer.getFirstChild(), nullptr) << "the layer's walk deleted the burst once it was dead";
}

TEST(ParticleBurstTest, AnEmptyBurstGoesAtOnceAndAFullOneTakesItsParticles)
{
    ParticleBurst empty;
    empty.tick(0, 0.01);
    EXPECT_TRUE(empty.bDead);

    int deleted = 0;
    {
        ParticleBurst full;
        full.addChild(new CountedParticle(100, deleted));
        full.addChild(new CountedParticle(100, deleted));
    }
    EXPECT_EQ(deleted, 2);
}
