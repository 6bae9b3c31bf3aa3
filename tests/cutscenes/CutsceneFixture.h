#pragma once
// A started headless engine with the scenes' resources, stepping a scene as
// the root of its frames (100 frames a second), and the events the scenes
// tell, as "time kind detail" lines.

#include "core/Utf8.h"
#include "cutscenes/CutsceneEvents.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/KivAudio.h"
#include "text/Language.h"
#include "support/CutsceneStage.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <string>
#include <vector>

class CutsceneFixture : public testing::Test {
public:
    // The lines of a narrated text: '|' breaks it, as the narrator does.
    static std::vector<std::u16string> narrationLines(const std::u16string& text)
    {
        std::vector<std::u16string> lines;
        size_t from = 0;
        for (size_t bar = text.find(u'|');; bar = text.find(u'|', from)) {
            lines.push_back(text.substr(from, bar == std::u16string::npos ? bar : bar - from));
            if (bar == std::u16string::npos)
                return lines;
            from = bar + 1;
        }
    }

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
            timeline.push_back({time, std::string(kind), wideToUtf8(detail)});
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

    // The music the chapter map before a scene leaves playing.
    void startMusic(const char16_t* name)
    {
        KivAudio::active()->setMusic(static_cast<SoundStream*>(ResourceManager::active()->find(true, name)));
    }

    // Steps the scene until it finishes, at most until limit on its clock;
    // answers its clock then.
    double playToFinish(Context& scene, double limit)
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

    struct Event {
        double time;
        std::string kind;
        std::string detail;
    };
    // Whether a detail matches a pattern in which '*' stands for any run of
    // characters.
    static bool matches(std::string_view pattern, std::string_view detail)
    {
        const size_t star = pattern.find('*');
        if (star == std::string_view::npos)
            return pattern == detail;
        if (detail.substr(0, star) != pattern.substr(0, star))
            return false;
        const std::string_view rest = pattern.substr(star + 1);
        for (size_t from = star; from <= detail.size(); ++from)
            if (matches(rest, detail.substr(from)))
                return true;
        return false;
    }
    // The events told are exactly these, in this order, each in the frame
    // that reaches its time: at most half a step early (the clock adds up
    // 0.01 s steps in floating point) and a step and a half late.
    void expectTimeline(const std::vector<Event>& expected)
    {
        ASSERT_EQ(timeline.size(), expected.size()) << describe(timeline);
        for (size_t i = 0; i < expected.size(); ++i) {
            const Event& got = timeline[i];
            const Event& want = expected[i];
            EXPECT_GE(got.time, want.time - 0.005) << i << ": " << want.kind << " " << want.detail;
            EXPECT_LT(got.time, want.time + 0.0151) << i << ": " << want.kind << " " << want.detail;
            EXPECT_EQ(got.kind, want.kind) << i;
            EXPECT_TRUE(matches(want.detail, got.detail)) << i << ": " << got.detail << " is not " << want.detail;
        }
    }
    // Each narrated text has at most maxLines lines in every language, and
    // each line of the languages of the Western code page (whose letters the
    // stage loads) fits across the screen in the narration's large font.
    static constexpr float kNarrationWidth = 800.0f;
    static void expectNarrationsFit(std::initializer_list<int> keys, int maxLines = 3)
    {
        auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontLarge"));
        for (int key : keys) {
            for (int language = 0; language < LANGUAGE_MAX; ++language) {
                const std::u16string text = Language::active()->getText(language, StringId(key));
                EXPECT_FALSE(text.empty()) << key << " in " << language;
                const std::vector<std::u16string> lines = narrationLines(text);
                if (language <= LANGUAGE_SPANISH) {
                    for (const std::u16string& line : lines)
                        EXPECT_LE(font->measureText(line, false).x, kNarrationWidth) << wideToUtf8(line);
                }
                EXPECT_LE(int(lines.size()), maxLines) << wideToUtf8(text) << " in " << language;
            }
        }
    }
    // How many narrations or bubbles the scene asked for: the lines of one
    // narration are told together, at one time.
    int countCalls(const std::string& kind) const
    {
        int count = 0;
        double last = -1.0;
        for (const Event& event : timeline) {
            if (event.kind != kind || (kind == "narration" && event.time == last))
                continue;
            ++count;
            last = event.time;
        }
        return count;
    }
    static std::string describe(const std::vector<Event>& all)
    {
        std::string text;
        for (const Event& event : all)
            text += std::to_string(event.time) + " " + event.kind + " " + event.detail + "\n";
        return text;
    }

    HeadlessEngine engine;
    CutsceneStage stage;
    std::vector<std::string> events;
    std::vector<Event> timeline;
    std::vector<float> wipeTargets;
};
