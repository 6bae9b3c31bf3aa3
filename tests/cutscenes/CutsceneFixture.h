#pragma once
// A started headless engine with the scenes' resources, stepping a scene as
// the root of its frames (100 frames a second), and the events the scenes
// tell, as "time kind detail" lines.

#include "core/Utf8.h"
#include "media/Context.h"
#include "cutscenes/CutsceneEvents.h"
#include "support/CutsceneStage.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class CutsceneFixture : public testing::Test {
protected:
    CutsceneFixture() : CutsceneFixture(false) {}
    // With sound, the engine plays on a headless output, so that tests can
    // see which voices play.
    explicit CutsceneFixture(bool bWithSound)
    {
        if (bWithSound)
            engine.withSound();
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

    // Steps the scene until it finishes, at most until limit on its clock;
    // answers its clock then.
    double playToFinish(Context& scene, double limit)
    {
        while (!scene.bFinished && scene.time < limit)
            engine.frame(&scene);
        return scene.time;
    }

    // A told event taken apart again.
    struct Event {
        double time;
        std::string kind;
        std::string detail;
    };
    std::vector<Event> parsedEvents() const
    {
        std::vector<Event> all;
        for (const std::string& line : events) {
            const size_t kindAt = line.find(' ') + 1;
            const size_t detailAt = line.find(' ', kindAt);
            all.push_back(Event{std::stod(line.substr(0, kindAt - 1)), line.substr(kindAt, detailAt - kindAt),
                                detailAt == std::string::npos ? "" : line.substr(detailAt + 1)});
        }
        return all;
    }

    // How many narrations or bubbles the scene asked for: the lines of one
    // narration are told together, at one time.
    int countCalls(const std::string& kind) const
    {
        int count = 0;
        double last = -1.0;
        for (const Event& event : parsedEvents()) {
            if (event.kind != kind || (kind == "narration" && event.time == last))
                continue;
            ++count;
            last = event.time;
        }
        return count;
    }

    // The told events are exactly these, in this order, each within a frame
    // of its time.
    void expectTimeline(const std::vector<Event>& expected) const
    {
        const std::vector<Event> told = parsedEvents();
        for (size_t i = 0; i < std::max(told.size(), expected.size()); ++i) {
            if (i >= told.size()) {
                ADD_FAILURE() << "missing " << expected[i].time << " " << expected[i].kind << " " << expected[i].detail;
                continue;
            }
            if (i >= expected.size()) {
                ADD_FAILURE() << "unexpected " << events[i];
                continue;
            }
            EXPECT_NEAR(told[i].time, expected[i].time, 0.015) << events[i];
            EXPECT_EQ(told[i].kind, expected[i].kind) << events[i];
            EXPECT_EQ(told[i].detail, expected[i].detail) << events[i];
        }
    }

    HeadlessEngine engine;
    CutsceneStage stage;
    std::vector<std::string> events;
    std::vector<float> wipeTargets;
};
