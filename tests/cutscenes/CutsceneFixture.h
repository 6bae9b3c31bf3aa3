#pragma once
// A started headless engine with the scenes' resources, stepping a scene as
// the root of its frames (100 frames a second), and the events the scenes
// tell, as "time kind detail" lines.

#include "core/Utf8.h"
#include "cutscenes/CutsceneEvents.h"
#include "media/FontQuad.h"
#include "support/CutsceneStage.h"
#include "text/Language.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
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

    // Steps the scene until it has finished, or its clock passes limit;
    // its clock then.
    template <typename Scene>
    double playToFinish(Scene& scene, double limit)
    {
        while (!scene.bFinished && scene.time < limit)
            engine.frame(&scene);
        return scene.time;
    }

    // The events of one kind, as "time detail", in order.
    std::vector<std::string> eventsOf(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const std::string& event : events) {
            const size_t space = event.find(' ');
            if (event.compare(space + 1, kind.size() + 1, kind + " ") == 0)
                found.push_back(event.substr(0, space) + event.substr(space + 1 + kind.size()));
        }
        return found;
    }

    // What the scene told of one kind: its clock then, and the detail.
    struct Told {
        double time;
        std::string detail;
    };
    std::vector<Told> told(const std::string& kind) const
    {
        std::vector<Told> found;
        for (const std::string& event : eventsOf(kind)) {
            const size_t space = event.find(' ');
            found.push_back({std::stod(event.substr(0, space)), event.substr(space + 1)});
        }
        return found;
    }
    // The events of one kind are these details, each told in the frame that
    // reached its time: at it, or one frame later where the summed steps of
    // the clock fall a hair short of it.
    void expectTold(const std::string& kind, const std::vector<Told>& expected) const
    {
        const std::vector<Told> actual = told(kind);
        ASSERT_EQ(actual.size(), expected.size()) << kind;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].detail, expected[i].detail) << kind << " " << i;
            EXPECT_GE(actual[i].time, expected[i].time - 0.001) << actual[i].detail;
            EXPECT_LE(actual[i].time, expected[i].time + 0.011) << actual[i].detail;
        }
    }

    // Each narration text has at most three lines ('|' between them) in all
    // eight languages, and each English line fits across the screen in the
    // narration lines' large font.
    void expectNarrationsFit(std::initializer_list<int> keys)
    {
        Language& language = *Language::active();
        auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
        for (int key : keys) {
            for (int row = 0; row < LANGUAGE_MAX; ++row) {
                const std::u16string text = language.getText(row, StringId(key));
                EXPECT_LE(std::count(text.begin(), text.end(), u'|'), 2) << key << " in row " << row;
            }
            std::u16string rest = std::u16string(language.getText(LANGUAGE_ENGLISH, StringId(key))) + u'|';
            for (size_t bar = rest.find(u'|'); bar != std::u16string::npos; bar = rest.find(u'|')) {
                const std::u16string line = rest.substr(0, bar);
                EXPECT_LE(font->measureText(line, false).x, kNarrationWidth) << wideToUtf8(line);
                rest.erase(0, bar + 1);
            }
        }
    }
    // The narration lines run across the 800-pixel screen, less a margin for
    // the letters that pop in larger than they settle.
    static constexpr float kNarrationWidth = 720.0f;

    HeadlessEngine engine;
    CutsceneStage stage;
    std::vector<std::string> events;
    std::vector<float> wipeTargets;
};
