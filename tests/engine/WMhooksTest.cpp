/*
 * Drives the window-hook layer with a headless window, a manual clock and sleeper and a recording
 * graphics backend. doFrame builds the engine only on a frame with focus and steps it on each
 * frame. handleEvent passes focus, typed text and close requests to the engine. restart and
 * bRestartRequested tear it down, and turn hands over the queued window events before it steps.
 * The hooks keep static state, so each test ends with a restart and a cleared request flag.
 */
#include "engine/WMhooks.h"

#include "core/EngineMode.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "media/KivInput.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Only the kind is set; the other fields keep their defaults.
WindowEvent eventOf(WindowEvent::Kind kind)
{
    WindowEvent event;
    event.kind = kind;
    return event;
}

class WMhooksTest : public ::testing::Test {
protected:
    WMhooksTest()
    {
        window.useSingleMode(1024, 768);
    }
    ~WMhooksTest() override
    {
        WMhooks::restart();
        WMhooks::bRestartRequested = false;
    }

    // The log file is read afresh on each call, so it sees lines written since the last call.
    std::vector<std::string> logged() const { return logTexts(logPath); }
    bool hasLogged(const std::string& text) const
    {
        std::vector<std::string> texts = logged();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TemporaryDataHome dataHome;
    // Members start in declaration order, so this path is taken after the temporary data home
    // exists.
    std::filesystem::path logPath = wideToUtf8(Logger::getLogPath());
    ManualClock clock;
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    RecordingGraphicsBackend graphics;
    // The window, graphics and sleeper it refers to are declared above it, so they are built
    // before it.
    PlatformServices platform{window, graphics, sleeper};
};

}  // namespace

TEST_F(WMhooksTest, EngineIsMadeOnTheFirstStepWithFocus)
{
    window.bFocused = false;
    EXPECT_TRUE(WMhooks::doFrame(platform));
    // An unfocused frame still keeps the loop going but builds nothing and writes no log.
    EXPECT_EQ(kiv, nullptr);
    EXPECT_FALSE(std::filesystem::exists(logPath));

    window.bFocused = true;
    EXPECT_TRUE(WMhooks::doFrame(platform));
    ASSERT_NE(kiv, nullptr);
    // The frame that builds the engine also steps it once.
    EXPECT_EQ(kiv->frameCounter, 1);
    EXPECT_TRUE(hasLogged("createKIV(): Entering game loop."));
    Kiv* first = kiv;
    EXPECT_TRUE(WMhooks::doFrame(platform));
    EXPECT_EQ(kiv, first);
    EXPECT_EQ(kiv->frameCounter, 2);
}

TEST_F(WMhooksTest, FocusEventsSetTheFlagAndAreLogged)
{
    // Before the engine exists focus events change nothing.
    EXPECT_TRUE(WMhooks::handleEvent(eventOf(WindowEvent::FocusLost)));
    // The window is focused by default, so this first frame builds the engine.
    WMhooks::doFrame(platform);
    ASSERT_NE(kiv, nullptr);

    EXPECT_TRUE(WMhooks::handleEvent(eventOf(WindowEvent::FocusLost)));
    EXPECT_FALSE(kiv->bWindowHasFocus);
    WMhooks::doFrame(platform);
    // handleEvent only clears the focus flag; the pause itself comes on the following frame.
    EXPECT_EQ(kiv->kivMode, MODE_PAUSED);

    EXPECT_TRUE(WMhooks::handleEvent(eventOf(WindowEvent::FocusGained)));
    EXPECT_TRUE(kiv->bWindowHasFocus);
    WMhooks::doFrame(platform);
    EXPECT_EQ(kiv->kivMode, MODE_OK);

    std::vector<std::string> focusLines;
    for (const std::string& text : logged())
        if (text.starts_with("WMhooks::"))
            focusLines.push_back(text);
    // There is exactly one line for each event, so the focus loss handled before the engine
    // existed wrote none.
    EXPECT_EQ(focusLines, (std::vector<std::string>{"WMhooks::windowFocusLost(): Window focus lost.",
                                                    "WMhooks::windowFocusGained(): Window focus gained."}));
}

TEST_F(WMhooksTest, EveryTypedCharacterIsSeenByExactlyOneFrame)
{
    WMhooks::doFrame(platform);
    WindowEvent character = eventOf(WindowEvent::Character);
    character.character = u'\b';
    WindowEvent text = eventOf(WindowEvent::Text);
    text.text = "a\xC3\xA9";  // "aé"
    WMhooks::handleEvent(character);
    WMhooks::handleEvent(text);

    std::u16string seen;
    // Each frame uses up one queued character. The text event gives one UTF-16 unit for each of
    // its two letters, so three frames empty the queue and the fourth read gets 0.
    for (int frame = 0; frame < 4; ++frame) {
        seen.push_back(kiv->pKivInput->typedCharacter());
        WMhooks::doFrame(platform);
    }
    EXPECT_EQ(seen, std::u16string(u"\ba\u00e9") + u'\0');

    // A frame that only changes the mode does not use up the character.
    WMhooks::handleEvent(character);
    // The focus loss is called directly here rather than sent as an event.
    WMhooks::windowFocusLost();
    WMhooks::doFrame(platform);
    EXPECT_EQ(kiv->pKivInput->typedCharacter(), u'\b');
}

TEST_F(WMhooksTest, RestartTearsTheEngineDownAndTheNextStepBuildsItAgain)
{
    WMhooks::doFrame(platform);
    kiv->defaultLanguage = -1;  // the options screen asks for the language selection
    // The next frame destroys the engine instead of stepping it and clears the request.
    WMhooks::bRestartRequested = true;
    WMhooks::doFrame(platform);
    EXPECT_EQ(kiv, nullptr);
    EXPECT_FALSE(WMhooks::bRestartRequested);
    EXPECT_EQ(logged().back(), "Kiv::~Kiv(): Done. Clean exit.");

    WMhooks::doFrame(platform);
    ASSERT_NE(kiv, nullptr);
    // The language value set before the restart is still there in the rebuilt engine.
    EXPECT_EQ(kiv->defaultLanguage, -1);
}

TEST_F(WMhooksTest, CloseSavesTheConfigurationAndEndsTheLoop)
{
    // A close before the engine exists ends the loop too.
    EXPECT_FALSE(WMhooks::handleEvent(eventOf(WindowEvent::CloseRequested)));

    WMhooks::doFrame(platform);
    // A close destroys the engine inside handleEvent itself, and it returns false to end the loop.
    EXPECT_FALSE(WMhooks::handleEvent(eventOf(WindowEvent::CloseRequested)));
    EXPECT_EQ(kiv, nullptr);
    EXPECT_EQ(logged().back(), "Kiv::~Kiv(): Done. Clean exit.");
    std::string configuration = readFileBytes(wideToUtf8(Kiv::getConfigPath()));
    // Both sections are written with CRLF line endings.
    EXPECT_NE(configuration.find("[Kiv]\r\n"), std::string::npos);
    EXPECT_NE(configuration.find("[KivGraphics]\r\n"), std::string::npos);
}

TEST_F(WMhooksTest, ATurnHandsOverTheWaitingEventsThenStepsUntilAWaitingCloseEndsTheGame)
{
    window.bFocused = true;
    // The first turn with focus builds the engine and returns true while the game goes on.
    ASSERT_TRUE(WMhooks::turn(platform));
    ASSERT_NE(kiv, nullptr);
    EXPECT_EQ(kiv->frameCounter, 1);

    // The events come first, then the step: a game that lost the focus
    // pauses in this very turn, and one that gained it back goes on in this
    // one.
    window.queueEvent(eventOf(WindowEvent::FocusLost));
    ASSERT_TRUE(WMhooks::turn(platform));
    EXPECT_EQ(kiv->kivMode, MODE_PAUSED);
    window.queueEvent(eventOf(WindowEvent::FocusGained));
    ASSERT_TRUE(WMhooks::turn(platform));
    EXPECT_EQ(kiv->kivMode, MODE_OK);

    // What waits behind the close is never handed to an engine that is gone.
    window.queueEvent(eventOf(WindowEvent::CloseRequested));
    window.queueEvent(eventOf(WindowEvent::FocusGained));
    // The focus event queued after the close is dropped, and the turn returns false.
    EXPECT_FALSE(WMhooks::turn(platform));
    EXPECT_EQ(kiv, nullptr);
    EXPECT_EQ(logged().back(), "Kiv::~Kiv(): Done. Clean exit.");
}
