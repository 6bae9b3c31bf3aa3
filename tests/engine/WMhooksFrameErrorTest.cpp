// What the program does when something throws out of a frame: the fatal
// path, with the report on standard error and in the log, never a silent
// abort or a loop that carries on with a broken frame.

#include "engine/WMhooks.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A sleeper that throws what the test gives it, once armed: the frame's wait
// while the game is paused is where it goes off.
class ThrowingSleeper : public ManualSleeper {
public:
    using ManualSleeper::ManualSleeper;
    void sleepUntil(int64_t counterDeadline) override
    {
        if (thrower)
            thrower();
        ManualSleeper::sleepUntil(counterDeadline);
    }
    std::function<void()> thrower;
};

class WMhooksFrameErrorTest : public ::testing::Test {
protected:
    WMhooksFrameErrorTest()
    {
        window.useSingleMode(1024, 768);
        WMhooks::doFrame(platform);  // the engine starts
        WindowEvent lost;
        lost.kind = WindowEvent::FocusLost;
        WMhooks::handleEvent(lost);
        WMhooks::doFrame(platform);  // the game pauses; its next frame waits
    }
    ~WMhooksFrameErrorTest() override
    {
        sleeper.thrower = nullptr;
        WMhooks::restart();
        WMhooks::bRestartRequested = false;
    }

    bool hasLogged(const std::string& text) const
    {
        std::vector<std::string> texts = logTexts(logPath);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    TemporaryDataHome dataHome;
    std::filesystem::path logPath = wideToUtf8(Logger::getLogPath());
    ManualClock clock;
    ThrowingSleeper sleeper{clock};
    HeadlessWindow window;
    RecordingGraphicsBackend graphics;
    PlatformServices platform{window, graphics, sleeper};
};

}  // namespace

TEST_F(WMhooksFrameErrorTest, AnExceptionOutOfAFrameTakesTheFatalPathWithItsReport)
{
    ASSERT_NE(kiv, nullptr);
    sleeper.thrower = [] { throw std::runtime_error("the clock stopped"); };
    EXPECT_EXIT(WMhooks::doFrame(platform), ::testing::ExitedWithCode(ErrorManager::kExitStatus),
                "Error: Unhandled exception: the clock stopped\n Function: WMhooks::doFrame\\(\\)");
    EXPECT_TRUE(hasLogged("ErrorManager::error(): Forced exit.")) << "the dying frame wrote its log";
}

TEST_F(WMhooksFrameErrorTest, AnythingElseThrownIsReportedToo)
{
    sleeper.thrower = [] { throw 42; };
    EXPECT_EXIT(WMhooks::doFrame(platform), ::testing::ExitedWithCode(ErrorManager::kExitStatus),
                "Error: Unhandled exception.\n Function: WMhooks::doFrame\\(\\)");
}
