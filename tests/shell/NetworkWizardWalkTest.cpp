// The network wizard walked on the program as main assembles it, headless on
// its manual clock, with clicks at the buttons' design points as a player
// makes them: from the main menu to the options, the connection test against
// a web service on this machine, the speed test, the network configuration
// and the country selection, whose Finish ends the wizard on the options
// page. The speed test measures the pace of the program's own frames, which
// on the manual clock is the game's frame rate however busy the machine is,
// so the walk reaches the last two pages on every machine.

#include "app/GameConfiguration.h"
#include "app/Global.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "platform/Window.h"
#include "shell/ContextCountrySelect.h"
#include "shell/ContextMainMenu.h"
#include "shell/ContextNetworkConfiguration.h"
#include "shell/ContextNetworkWizard1.h"
#include "shell/ContextOptions.h"
#include "shell/ContextSpeedTest.h"
#include "shell/HeadlessGame.h"
#include "shell/MenuItemButton.h"
#include "shell/MessageViewer.h"
#include "shell/WebService.h"

#include "support/LocalHttpServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

using local_http::LocalHttpServer;

namespace {

// The web service's host is the program's setting: the test points it at
// its own server and puts back what was there.
class WebServiceHostScope {
public:
    explicit WebServiceHostScope(const std::u16string& host) : previous(WebService::host()) { WebService::host() = host; }
    ~WebServiceHostScope() { WebService::host() = previous; }
    WebServiceHostScope(const WebServiceHostScope&) = delete;
    WebServiceHostScope& operator=(const WebServiceHostScope&) = delete;

private:
    std::u16string previous;
};

class NetworkWizardWalkTest : public testing::Test {
protected:
    // The program's window is 800 x 480 pixels, the design screen's size:
    // a design point (origin in the middle, y up) is a pixel from the top left.
    void clickAt(float x, float y)
    {
        for (WindowEvent::Kind kind : {WindowEvent::MouseMove, WindowEvent::MouseDown, WindowEvent::MouseUp}) {
            WindowEvent event;
            event.kind = kind;
            event.x = 400.0f + x;
            event.y = 240.0f - y;
            program.window.queueEvent(event);
            ASSERT_TRUE(program.frame());
        }
    }
    ContextMenu* top() const
    {
        Global* global = Global::active();
        return global ? dynamic_cast<ContextMenu*>(global->rootScreen()->topScreen()) : nullptr;
    }
    template <class Page>
    Page* pageOnTop() const
    {
        return dynamic_cast<Page*>(top());
    }
    // Frames until done, for at most that many seconds of the program's time.
    bool runUntil(const std::function<bool()>& done, double seconds = 5.0)
    {
        for (int frame = 0; frame < int(seconds * 200.0); ++frame) {
            if (done())
                return true;
            if (!program.frame())
                return false;
        }
        return done();
    }
    // A click at a design point, then frames until a page of that class is on top.
    template <class Page>
    Page* open(float x, float y)
    {
        clickAt(x, y);
        runUntil([&] { return pageOnTop<Page>() != nullptr; });
        return pageOnTop<Page>();
    }

    TemporaryDataHome dataHome;
    HeadlessProgram program;
};

}  // namespace

TEST_F(NetworkWizardWalkTest, EveryPageToFinishWhateverTheMachinesSpeed)
{
    ASSERT_EQ(program.startToMainMenu("Walker"), "");
    LocalHttpServer webService("HTTP/1.0 200 OK\r\nContent-Length: 16\r\n\r\nWelcome, walker!");
    WebServiceHostScope host(utf8ToWide(webService.hostAndPort()));

    ASSERT_NE(open<ContextOptions>(0.0f, -150.0f), nullptr) << "Options on the main menu";
    auto* connection = open<ContextNetworkWizard1>(257.0f, -200.0f);
    ASSERT_NE(connection, nullptr) << "the network wizard on the options page";
    // In full screen the test first goes to a window; its box unticked, Next
    // starts it at once.
    clickAt(305.0f, -150.0f);
    clickAt(305.0f, -200.0f);
    ASSERT_TRUE(webService.waitForRequests(1)) << "Next started the connection test";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto reported = [&] {
        const auto& lines = connection->pMessages->lines;
        return std::find(lines.begin(), lines.end(), u"Done.") != lines.end();
    };
    while (!reported() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(program.frame());
        std::this_thread::yield();
    }
    ASSERT_TRUE(reported()) << "the connection test reported";
    EXPECT_NE(std::find(connection->pMessages->lines.begin(), connection->pMessages->lines.end(), u"Welcome, walker!"),
              connection->pMessages->lines.end()) << "the web service's words shown";

    auto* speed = open<ContextSpeedTest>(305.0f, -200.0f);
    ASSERT_NE(speed, nullptr) << "Next after the connection test";
    ASSERT_TRUE(runUntil([&] { return speed->state == ContextSpeedTest::PHASE_FINISHED; }))
        << "the speed test measures for three seconds";
    const auto& said = speed->pMessages->lines;
    EXPECT_NE(std::find(said.begin(), said.end(), u"Success."), said.end()) << "at the game's own frame rate: " << wideToUtf8(said.size() > 2 ? said[2] : u"");
    ASSERT_FALSE(speed->pNextButton->bDisabled);

    ASSERT_NE(open<ContextNetworkConfiguration>(305.0f, -200.0f), nullptr) << "Next after the speed test";
    auto* country = open<ContextCountrySelect>(305.0f, -200.0f);
    ASSERT_NE(country, nullptr) << "Next on the network configuration";
    GameConfiguration& configuration = Global::active()->configuration;
    const float before[3] = {configuration.homeLocation[0], configuration.homeLocation[1],
                             configuration.homeLocation[2]};
    // A click on the map moves the pin there.
    clickAt(150.0f, 60.0f);
    ASSERT_TRUE(program.frame());
    EXPECT_FALSE(country->pFinishButton->bDisabled);
    EXPECT_FALSE(configuration.homeLocation[0] == before[0] && configuration.homeLocation[1] == before[1] &&
                 configuration.homeLocation[2] == before[2])
        << "the home location is where the map was clicked";
    ASSERT_NE(open<ContextOptions>(305.0f, -200.0f), nullptr) << "Finish ends the wizard on the options page";
    EXPECT_TRUE(configuration.bNetworkWizardDone);
}
