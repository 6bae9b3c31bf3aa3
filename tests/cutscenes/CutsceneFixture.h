#pragma once
// A started headless engine with the scenes' resources, stepping a scene as
// the root of its frames (100 frames a second), and the events the scenes
// tell, as "time kind detail" lines.

#include "core/Utf8.h"
#include "cutscenes/CutsceneEvents.h"
#include "support/CutsceneStage.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

class CutsceneFixture : public testing::Test {
protected:
    CutsceneFixture()
    {
        engine.start();
        stage.load();
        CutsceneEvents::setListener([this](double time, std::string_view kind, const std::u16string& detail) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "%.2f ", time);
            events.push_back(stamp + std::string(kind) + " " + wideToUtf8(detail));
        });
        CutsceneEvents::setWipe([this](float target) { wipeTargets.push_back(target); });
    }
    ~CutsceneFixture() override
    {
        CutsceneEvents::setListener(nullptr);
        CutsceneEvents::setWipe(nullptr);
        stage.unload();
    }

    // Steps the scene as the frame's root until its clock reaches seconds.
    void playUntil(KivBase& scene, double& clock, double seconds)
    {
        while (clock < seconds - 1e-9)
            engine.frame(&scene);
    }

    HeadlessEngine engine;
    CutsceneStage stage;
    std::vector<std::string> events;
    std::vector<float> wipeTargets;
};
