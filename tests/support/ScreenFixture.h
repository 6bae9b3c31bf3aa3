#pragma once
// Screens on a recording device under an engine whose frames a test times:
// each frameOf() makes the engine's next frame delta the given seconds.

#include "engine/Kiv.h"
#include "media/DeviceTransforms.h"

#include "support/TestGraphics.h"

#include <gtest/gtest.h>

class ScreenFixture : public testing::Test {
protected:
    ScreenFixture()
    {
        kiv = &engine;
        kivCore = &engine;
        DeviceTransforms::reset();
    }
    ~ScreenFixture() override
    {
        DeviceTransforms::reset();
        kiv = nullptr;
    }

    // The next frame lasts seconds.
    void frameOf(double seconds)
    {
        engine.timer.previousTime = engine.timer.currentTime;
        engine.timer.currentTime += seconds;
    }

    TestGraphics<> test;
    Kiv engine;
};
