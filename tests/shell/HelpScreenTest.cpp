// The help screen's two ways out of the game and its way back, and the
// documentation page it writes for the player on the way out.
#include "shell/ContextHelp.h"

#include "core/DataFolder.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "shell/ContextOptions.h"
#include "shell/ContextPopup.h"
#include "shell/MenuItemLink.h"
#include "shell/WebService.h"

#include "support/MenuDriver.h"
#include "support/ScopedEnvironment.h"
#include "support/ShellServicesScope.h"
#include "support/StandInOpener.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Files beside the page whose names start with its own: what a save left
// behind when it did not finish.
std::vector<std::string> leftBeside(const std::filesystem::path& page)
{
    std::vector<std::string> left;
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::directory_iterator(page.parent_path(), noFolder)) {
        const std::string name = entry.path().filename().string();
        if (name != page.filename().string() && name.starts_with(page.filename().string()))
            left.push_back(name);
    }
    return left;
}

class HelpScreenTest : public testing::Test {
protected:
    ContextHelp* show()
    {
        auto* screen = new ContextHelp;
        driver.open(screen);
        driver.frames(2);
        return screen;
    }

    // The desktop's opener, which the links hand their page to.
    StandInOpener opener;
    MenuDriver driver;
    ShellServicesScope services;
};

}  // namespace

TEST_F(HelpScreenTest, ALinkEndsTheProgramAndKeepsItsPageForAfterwards)
{
    struct Case {
        StringId caption;
        std::u16string link;
        float y;
    };
    const Case cases[] = {{STR_DOCUMENTATION, getUserDataFolder() + u"readme-en.htm", 50.0f},
                          {STR_ONLINEHELP, u"http://www.pellorine.net/qz7/onlinehelp.php", 0.0f}};
    for (const Case& c : cases) {
        services.exitLink.clear();
        driver.stack->bQuit = false;
        ContextHelp* screen = show();
        MenuItem* item = driver.findItem(c.caption);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->position.y, c.y);
        EXPECT_FALSE(item->hint.empty());
        driver.click(driver.pointOf(item));
        EXPECT_EQ(services.exitLink, c.link);
        EXPECT_TRUE(driver.stack->bQuit);
        EXPECT_EQ(driver.top(), screen) << "the screen stays; the whole program ends";
        screen->bFinished = true;
        driver.frame();
    }
}

// Where no program opens pages, neither link ends the program for a page
// that would never show: the player stays on the help screen and is told
// where the page is.
TEST_F(HelpScreenTest, WithoutAnOpenerALinkKeepsTheProgramAndNamesItsPage)
{
    TemporaryFolder noPrograms;
    ScopedEnvironmentVariable path("PATH", noPrograms.path().c_str());
    const struct {
        StringId caption;
        std::u16string link;
    } cases[] = {{STR_DOCUMENTATION, getUserDataFolder() + u"readme-en.htm"},
                 {STR_ONLINEHELP, u"http://www.pellorine.net/qz7/onlinehelp.php"}};
    for (const auto& c : cases) {
        driver.stack->bQuit = false;
        ContextHelp* screen = show();
        driver.click(driver.pointOf(driver.findItem(c.caption)));
        EXPECT_TRUE(services.exitLink.empty());
        EXPECT_FALSE(driver.stack->bQuit);
        auto* told = dynamic_cast<ContextPopup*>(driver.top());
        ASSERT_NE(told, nullptr);
        EXPECT_NE(told->body.find(c.link), std::u16string::npos) << wideToUtf8(told->body);
        told->bFinished = true;
        driver.frame();
        EXPECT_EQ(driver.top(), screen) << "the help screen again";
        screen->bFinished = true;
        driver.frame();
    }
}

TEST_F(HelpScreenTest, BackLeavesNoLink)
{
    driver.open(new ContextOptions);  // something to go back to
    ContextHelp* screen = show();
    MenuItem* back = driver.findItem(STR_BACK);
    ASSERT_NE(back, nullptr);
    driver.click(driver.pointOf(back));
    EXPECT_NE(driver.top(), screen);
    EXPECT_TRUE(services.exitLink.empty());
    EXPECT_FALSE(driver.stack->bQuit);
}

TEST_F(HelpScreenTest, TheOptionsPageOffersIt)
{
    driver.open(new ContextOptions);
    driver.frames(2);
    MenuItem* help = driver.findItem(STR_HELP);
    ASSERT_NE(help, nullptr);
    driver.click(driver.pointOf(help));
    EXPECT_NE(dynamic_cast<ContextHelp*>(driver.top()), nullptr);
}

// The page is written as the player leaves for it, in the menus' language,
// with the keys as the player bound them: a page from before (the keys of a
// new configuration) is replaced whole.
TEST(HelpScreenDocumentationTest, ThePageShowsTheKeysAsTheyAreBoundNowInThePlayersLanguage)
{
    // Keys no new configuration binds, and their controls: player, control.
    constexpr int32_t kKeyC = 46;
    constexpr int32_t kKeyR = 19;
    constexpr int kFirstPlayer = 0;
    constexpr int kFire = 4;
    constexpr int kUp = 2;
    struct Case {
        int language;
        const char* page;
    };
    const Case cases[] = {{LANGUAGE_ENGLISH, "readme-en.htm"}, {LANGUAGE_GERMAN, "readme-de.htm"}};
    StandInOpener opener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        MenuDriver driver({}, c.language);
        ShellServicesScope services;
        GameConfiguration& configuration = *services.configuration;
        const int32_t defaultFire = configuration.keyBinding(kFirstPlayer, kFire);
        configuration.keyBinding(kFirstPlayer, kFire) = kKeyC;
        configuration.keyBinding(kFirstPlayer, kUp) = kKeyR;
        const std::filesystem::path path = wideToUtf8(getUserDataFolder()) + c.page;
        writeFileBytes(path, "a page from before");

        driver.open(new ContextHelp);
        driver.frames(2);
        MenuItem* documentation = driver.findItem(STR_DOCUMENTATION);
        ASSERT_NE(documentation, nullptr);
        driver.click(driver.pointOf(documentation));

        EXPECT_EQ(services.exitLink, path.u16string()) << "the link leads to the page written";
        EXPECT_TRUE(driver.stack->bQuit);
        const std::string page = readFileBytes(path);
        const Language& language = *driver.kivEngine().pLanguage;
        auto text = [&](StringId id) { return wideToUtf8(language.getText(id)); };
        // The names the key-binding page shows for the keys.
        auto keyName = [&](int32_t code) { return wideToUtf8(driver.input().keyNames[size_t(code)]); };
        // The cell ends after the key, or goes on with the mouse button of
        // the same action.
        auto firstPlayersKey = [&](StringId caption, int32_t code, const char* after = "</td>") {
            return "<tr><td>" + text(caption) + "</td><td>" + keyName(code) + after;
        };
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"" + text(STR_LANGUAGEISOCODE) + "\">")) << page;
        EXPECT_NE(page.find("<h1>" + text(STR_HELPTITLE) + "</h1>"), std::string::npos) << page;
        EXPECT_TRUE(page.ends_with("</body>\n</html>\n")) << "the page is whole";
        EXPECT_NE(page.find(firstPlayersKey(STR_CONTROLSFIRE, kKeyC, "<br>")), std::string::npos) << page;
        EXPECT_NE(page.find(firstPlayersKey(STR_CONTROLSUP, kKeyR)), std::string::npos) << page;
        EXPECT_EQ(page.find(firstPlayersKey(STR_CONTROLSFIRE, defaultFire, "<br>")), std::string::npos)
            << "the default fire key is shown";
        EXPECT_EQ(leftBeside(path), std::vector<std::string>{});
    }
}

// A page that cannot be written sends the player nowhere: the help screen
// stays, the player is told in a pop-up and the log says where it failed.
TEST(HelpScreenDocumentationTest, APageThatCannotBeWrittenIsToldAndNotOpened)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& page, ScopedEnvironmentVariable& dataHome)> spoil;
    };
    const Case cases[] = {
        {"the page's name is a folder's",
         [](const std::filesystem::path& page, ScopedEnvironmentVariable&) {
             std::filesystem::create_directories(page);
         }},
        {"the data home is a file",
         [](const std::filesystem::path& page, ScopedEnvironmentVariable& dataHome) {
             const std::string file = page.parent_path().string() + "/not a folder";
             writeFileBytes(file, "x");
             dataHome.set(file.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDriver driver;
        ShellServicesScope services;
        const std::string logPath = wideToUtf8(Logger::active()->logPath);
        // Put back before the settings are saved at the end.
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", std::getenv("XDG_DATA_HOME"));
        c.spoil(wideToUtf8(getUserDataFolder()) + "readme-en.htm", dataHome);
        const std::string page = wideToUtf8(getUserDataFolder()) + "readme-en.htm";

        auto* help = driver.open(new ContextHelp);
        driver.frames(2);
        MenuItem* documentation = driver.findItem(STR_DOCUMENTATION);
        ASSERT_NE(documentation, nullptr);
        driver.click(driver.pointOf(documentation));

        EXPECT_TRUE(services.exitLink.empty()) << "a link to a page that is not there";
        EXPECT_FALSE(driver.stack->bQuit);
        auto* popup = dynamic_cast<ContextPopup*>(driver.top());
        ASSERT_NE(popup, nullptr) << "the player is not told";
        const Language& language = *driver.kivEngine().pLanguage;
        EXPECT_EQ(popup->title, language.getText(STR_HELPPAGENOTWRITTEN_TITLE));
        EXPECT_EQ(popup->body, language.getText(STR_HELPPAGENOTWRITTEN_TEXT));
        const std::vector<std::string> lines = logLines(logPath);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("could not be written") != std::string::npos && line.find(page) != std::string::npos;
        })) << "no log line names " << page;
        EXPECT_EQ(leftBeside(page), std::vector<std::string>{}) << "a half-written page is left";
        popup->answer(0);
        driver.frames(2);
        EXPECT_EQ(driver.top(), help) << "the help screen stays";
    }
}
