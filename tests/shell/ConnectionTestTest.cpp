// The network wizard's connection test against a web service on 127.0.0.1:
// the form it posts, the replies it reads (good and broken), and its pages.
#include "shell/ContextNetworkWizard1.h"

#include "core/ByteBuffer.h"
#include "core/HttpPostRequest.h"
#include "core/Utf8.h"
#include "shell/ContextHelp.h"
#include "shell/ContextOptions.h"
#include "shell/ContextSpeedTest.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MessageViewer.h"
#include "shell/WebService.h"

#include "support/LocalHttpServer.h"
#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using local_http::LocalHttpServer;

namespace {

// The container: magic 04 03 02 01, the length, the MD5 of the payload, the payload.
std::string container(const std::string& payload, const std::string& md5, int lengthError = 0)
{
    std::string bytes = "\x04\x03\x02\x01";
    const uint32_t length = uint32_t(int(payload.size()) + lengthError);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(char((length >> shift) & 0xFF));
    for (size_t i = 0; i < md5.size(); i += 2)
        bytes.push_back(char(std::stoi(md5.substr(i, 2), nullptr, 16)));
    return bytes + payload;
}

std::string http10Reply(const std::string& body, const std::string& status = "200 OK")
{
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kGoodPayload = "masterServer=10.1.2.3:27900\nmessage=Welcome, pilot!\n";
const std::string kGoodDigest = "e9477bea1f3f4f3b91eba3f9acb9540d";

class ConnectionTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedHost = WebService::host();
        config().bFullScreen = false;  // already in a window: Next starts the test at once
        config().masterServerAddress = NetAddress(0x0A000001, 1);
    }
    void TearDown() override { WebService::host() = savedHost; }

    GameConfiguration& config() { return *services.configuration; }

    ContextNetworkWizard1* show()
    {
        auto* page = new ContextNetworkWizard1;
        driver.open(page);
        driver.frames(2);
        return page;
    }
    // Serves one reply, runs the test and waits (ten seconds at most) for the page to report.
    ContextNetworkWizard1* runAgainst(const std::string& reply)
    {
        server = std::make_unique<LocalHttpServer>(reply);
        WebService::host() = utf8ToWide(server->hostAndPort());
        ContextNetworkWizard1* page = show();
        driver.click(driver.pointOf(page->pNextButton));
        waitForReport(*page);
        return page;
    }
    void waitForReport(ContextNetworkWizard1& page)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            driver.frame();
            if (page.pRequest && page.pRequest->state == HttpPostRequest::kIdle)
                return;
            std::this_thread::yield();
        }
        FAIL() << "no report";
    }
    // The lines added after "Starting...".
    static std::vector<std::u16string> report(const ContextNetworkWizard1& page)
    {
        const auto& lines = page.pMessages->lines;
        auto start = std::find(lines.begin(), lines.end(), u"Starting...");
        return start == lines.end() ? std::vector<std::u16string>{}
                                    : std::vector<std::u16string>(start + 1, lines.end());
    }

    MenuDriver driver;
    ShellServicesScope services;
    std::unique_ptr<LocalHttpServer> server;
    std::u16string savedHost;
};

}  // namespace

TEST_F(ConnectionTestTest, PostsTheStandardFormToTheTestPage)
{
    ContextNetworkWizard1* page = runAgainst(http10Reply(container(kGoodPayload, kGoodDigest)));
    ASSERT_TRUE(server->waitForRequests(1));
    const std::string request = server->requests()[0];
    EXPECT_TRUE(request.starts_with("POST /qz7/nettest.php HTTP/1.1\r\n")) << request;
    const std::string boundary = "-----------------------------7d33992b80330";
    const std::string body = "\r\n" + boundary + "\r\nContent-Disposition: form-data; name=\"platform\"\r\n\r\nWIN" +
                             "\r\n" + boundary + "\r\nContent-Disposition: form-data; name=\"gameName\"\r\n\r\nQZ7" +
                             "\r\n" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"gameVersion\"\r\n\r\n3.79pid" + "\r\n" +
                             boundary + "\r\nContent-Disposition: form-data; name=\"gamePatch\"\r\n\r\nd" + "\r\n" +
                             boundary + "--\r\n";
    EXPECT_TRUE(request.ends_with(body)) << request;
    EXPECT_FALSE(page->pNextButton->bDisabled);
}

TEST_F(ConnectionTestTest, AGoodReplyStoresTheMasterServerAndShowsTheMessage)
{
    ContextNetworkWizard1* page = runAgainst(http10Reply(container(kGoodPayload, kGoodDigest)));
    EXPECT_EQ(report(*page), (std::vector<std::u16string>{u"Connection test was successful.", u"Welcome, pilot!",
                                                          u"Done."}));
    EXPECT_EQ(config().masterServerAddress.toString(), u"10.1.2.3:27900");
}

// Broken containers and unusable values are logged or ignored, never fatal;
// the address stays reset to "any".
TEST_F(ConnectionTestTest, BrokenRepliesLeaveTheAddressReset)
{
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"length one too small", container(kGoodPayload, kGoodDigest, -1)},
        {"length one too large", container(kGoodPayload, kGoodDigest, +1)},
        {"wrong digest", container(kGoodPayload, "00000000000000000000000000000000")},
        {"short container", std::string("\x04\x03\x02\x01\x05", 5)},
        {"address without a port", container("masterServer=10.1.2.3\n", "2f63290b567d2f3e4b137701e7f1a6e9")},
        {"a host name", container("masterServer=master.example:27900\n", "12dd3b1d1e0cf11421ca9b18ce2dc3dd")},
        // A port past 65535 would wrap to another port, and port 0 is none.
        {"a port past 65535", container("masterServer=10.1.2.3:70000\n", "ad942fbee8360149f3ea1dbf3ac900b9")},
        {"port 0", container("masterServer=10.1.2.3:0\n", "bb42c2b43cb324ebca6743fe31a1bc27")},
        {"a number past 255", container("masterServer=300.1.2.3:27900\n", "af7b2d3380907337619ade5f13aae87f")},
        {"empty payload", container("", "d41d8cd98f00b204e9800998ecf8427e")},
        {"second byte a line feed", std::string("A\nBC")},
        {"no body", std::string()},
    };
    for (const Case& c : cases) {
        config().masterServerAddress = NetAddress(0x0A000001, 1);
        ContextNetworkWizard1* page = runAgainst(http10Reply(c.body));
        EXPECT_EQ(report(*page), (std::vector<std::u16string>{u"Connection test was successful.", u"Done."}))
            << c.what;
        EXPECT_EQ(config().masterServerAddress.toString(), u"0.0.0.0:0") << c.what;
        page->bFinished = true;
        driver.frames(2);
    }
}

TEST_F(ConnectionTestTest, APlainTextReplyShowsItsLines)
{
    ContextNetworkWizard1* page = runAgainst(http10Reply("Service closed\r\nTry later"));
    EXPECT_EQ(report(*page), (std::vector<std::u16string>{u"Connection test was successful.", u"Service closed",
                                                          u"Try later", u"Done."}));
}

// A web service that sends a flood: only a bounded part reaches the screen.
TEST_F(ConnectionTestTest, ALongMessageIsCut)
{
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += std::string(1000, 'x') + "\n";
    ContextNetworkWizard1* page = runAgainst(http10Reply(lines));
    const auto& shown = page->pMessages->lines;
    size_t characters = 0;
    for (const std::u16string& line : shown)
        characters += line.size();
    EXPECT_LE(characters, 9u * 256u + 100u);
    EXPECT_EQ(shown.back(), u"Done.");
}

TEST_F(ConnectionTestTest, AFailureIsReportedAndTheWizardGoesOn)
{
    ContextNetworkWizard1* page = runAgainst(http10Reply("", "500 Internal Server Error"));
    EXPECT_EQ(report(*page), (std::vector<std::u16string>{u"The server turned the request down (HTTP status 500).",
                                                          u"Please check your internet connection and try again.",
                                                          u"You can continue, but some network features will be "
                                                          u"unavailable."}));
    driver.click(driver.pointOf(page->pNextButton));
    EXPECT_NE(dynamic_cast<ContextSpeedTest*>(driver.top()), nullptr);
    EXPECT_EQ(config().masterServerAddress.toString(), u"0.0.0.0:0");
}

// The player reads in words what went wrong, in the chosen language; the
// library's words go to the log.
TEST_F(ConnectionTestTest, AFailedTestSaysInWordsWhatWentWrong)
{
    struct Case {
        const char* what;
        std::string reply;
        int language;
        std::u16string shown;
    } cases[] = {
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", LANGUAGE_ENGLISH,
         u"The server's reply was cut short."},
        {"closed without a word", "", LANGUAGE_ENGLISH, u"The server's reply was cut short."},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", LANGUAGE_ENGLISH, u"The server's reply could not be understood."},
        {"cut short, in German", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", LANGUAGE_GERMAN,
         u"Die Antwort des Servers ist abgebrochen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.engine.engine->pLanguage->setCurrentLanguage(c.language);
        ContextNetworkWizard1* page = runAgainst(c.reply);
        const auto& lines = page->pMessages->lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.shown), lines.end()) << wideToUtf8(lines.back());
    }
    driver.engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
}

// In full screen with the box ticked, the first Next only switches to a
// window; the test starts with the second; leaving restores full screen.
TEST_F(ConnectionTestTest, FullScreenSwitchesToAWindowFirst)
{
    config().bFullScreen = true;
    config().bNetworkWizardDone = false;
    server = std::make_unique<LocalHttpServer>(http10Reply(container(kGoodPayload, kGoodDigest)));
    WebService::host() = utf8ToWide(server->hostAndPort());
    ContextNetworkWizard1* page = show();
    EXPECT_TRUE(page->bRunOnDesktop);
    EXPECT_FALSE(page->pDesktopBox->bHidden);
    driver.click(driver.pointOf(page->pNextButton));
    EXPECT_FALSE(config().bFullScreen);
    EXPECT_EQ(page->pRequest, nullptr);
    ASSERT_FALSE(services.applied.empty());
    EXPECT_FALSE(services.applied.back().bFullScreen);
    EXPECT_TRUE(page->pDesktopBox->bHidden);
    driver.click(driver.pointOf(page->pNextButton));
    ASSERT_NE(page->pRequest, nullptr);
    waitForReport(*page);
    driver.click(driver.pointOf(page->pNextButton));
    EXPECT_TRUE(config().bFullScreen);
    EXPECT_TRUE(services.applied.back().bFullScreen);
}

TEST_F(ConnectionTestTest, InAWindowTheDesktopBoxIsHiddenAndHelpOpens)
{
    ContextNetworkWizard1* page = show();
    EXPECT_TRUE(page->pDesktopBox->bHidden);
    EXPECT_TRUE(page->pDesktopBox->bDisabled);
    EXPECT_EQ(page->pMessages->lines.front(), u"This wizard will help you set up your network.");
    driver.click(driver.pointOf(page->pHelpButton));
    EXPECT_NE(dynamic_cast<ContextHelp*>(driver.top()), nullptr);
}

// Closing the page while the request still waits for a silent server.
TEST_F(ConnectionTestTest, ClosingWhileTheRequestRuns)
{
    server = LocalHttpServer::silent();
    WebService::host() = utf8ToWide(server->hostAndPort());
    ContextNetworkWizard1* page = show();
    driver.click(driver.pointOf(page->pNextButton));
    ASSERT_NE(page->pRequest, nullptr);
    ASSERT_TRUE(server->waitForRequests(1));
    page->bFinished = true;
    driver.frames(2);
    EXPECT_NE(driver.top(), page);
    EXPECT_TRUE(server->waitForHangUp());
}

TEST_F(ConnectionTestTest, TheOptionsPageOpensTheWizard)
{
    driver.open(new ContextOptions);
    driver.frames(2);
    MenuItem* wizard = driver.findItem(STR_NETWORKWIZARD);
    ASSERT_NE(wizard, nullptr);
    driver.click(driver.pointOf(wizard));
    EXPECT_NE(dynamic_cast<ContextNetworkWizard1*>(driver.top()), nullptr);
}
