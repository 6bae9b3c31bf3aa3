// The graphics device as the fatal error's display: the last picture is
// kept, full screen is left, and a person is asked only where one can answer.

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "core/MemoryIniFile.h"
#include "media/KivGraphics.h"
#include "platform/HeadlessWindow.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Tells standard error what the window is asked to do, so that a child that
// dies of a fatal error can be checked by what it printed.
class TellingWindow : public HeadlessWindow {
public:
    void setWindowed(int left, int top, int width, int height) override
    {
        HeadlessWindow::setWindowed(left, top, width, height);
        std::fprintf(stderr, "window: windowed\n");
    }
    // Ends the child with status 3 when nobody is meant to be asked.
    void showMessageBox(const std::string& title, const std::string& text) override
    {
        std::fprintf(stderr, "window: message box \"%s\" with %zu bytes\n", title.c_str(), text.size());
        if (std::getenv("QZ7_NO_MESSAGE_BOX"))
            std::_Exit(3);
    }
};

// A full-screen game that meets a fatal error.
[[noreturn]] void failWhileDrawingFullScreen()
{
    MemoryIniFile configuration(ByteBuffer{});
    TellingWindow window;
    window.useSingleMode(800, 480);
    RecordingGraphicsBackend device;
    // As the program's assembly finds the display.
    ErrorManager::setDisplayFinder([]() -> FatalErrorDisplay* { return KivGraphics::active(); });
    KivGraphics graphics(configuration, window, device);
    std::fprintf(stderr, "full screen: %d\n", graphics.bFullScreen ? 1 : 0);
    KIV_ERROR(u"The saucer fell off the screen.");
}

class KivGraphicsFatalErrorTest : public ::testing::Test {
protected:
    TemporaryDataHome dataHome;
};

}  // namespace

TEST_F(KivGraphicsFatalErrorTest, FatalErrorKeepsTheLastPictureLeavesFullScreenAndAsksAPerson)
{
    EXPECT_EXIT(
        {
            unsetenv("QZ7_NO_MESSAGE_BOX");
            failWhileDrawingFullScreen();
        },
        ::testing::ExitedWithCode(255),
        "full screen: 1\n(.|\n)*window: windowed\n(.|\n)*Error: The saucer fell off the screen\\.(.|\n)*"
        "window: message box \"Error\"");
    EXPECT_TRUE(std::filesystem::exists(ErrorManager::getCrashScreenshotPath()));
}

TEST_F(KivGraphicsFatalErrorTest, FatalErrorUnderTestShowsNoMessageBox)
{
    // A box would end the child with status 3 (see TellingWindow).
    EXPECT_EXIT(
        {
            setenv("QZ7_NO_MESSAGE_BOX", "1", 1);
            failWhileDrawingFullScreen();
        },
        ::testing::ExitedWithCode(255), "Error: The saucer fell off the screen\\.\n Function: ");
}
