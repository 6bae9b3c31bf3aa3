/*
 * Tests the identity strings the game reports: its version line and platform name, the current
 * folder as a UTF-16 path, and a language code taken from the locale environment variables.
 * ScopedFreshDirectory puts the process in a folder with a non-ASCII name for the length of one
 * test, and ScopedEnvironmentVariable sets LC_ALL for one test in the same way.
 */
#include "core/GameIdentity.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

TEST(GameIdentityTest, VersionLineIsNameVersionPatchAndATrailingBlank)
{
    EXPECT_EQ(getVersionString(), u"QZ7 v3.79pid.d ");
    EXPECT_EQ(getPlatformName(), u"WIN");
}

namespace {

// A fresh folder with a non-ASCII name, inside a temporary folder of this test
// alone (tests run side by side), made the current folder while it lives.
class ScopedFreshDirectory {
public:
    // Member order matters: parent_ is built first so its folder exists, path_ is created inside
    // it and made canonical, and only then does current_ switch into it.
    ScopedFreshDirectory() : path_(made(parent_.path() / "qz7 cwd \xC3\xA9t\xC3\xA9")), current_(path_) {}

    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path made(const std::filesystem::path& path)
    {
        std::filesystem::create_directories(path);
        // canonical resolves links and relative parts so the stored path can equal what the
        // current-folder query reports; it needs the folder to exist, hence creating it first.
        return std::filesystem::canonical(path);
    }

    TemporaryFolder parent_;
    std::filesystem::path path_;
    CurrentFolder current_;
};

}  // namespace

TEST(GameIdentityTest, CurrentDirectoryIsReadAsUtf8)
{
    ScopedFreshDirectory directory;
    // Compared as UTF-16, so the non-ASCII bytes of the folder name must survive conversion from
    // UTF-8.
    EXPECT_EQ(getCurrentDirectoryPath(), directory.path().u16string());
    EXPECT_TRUE(getCurrentDirectoryPath().ends_with(u"/qz7 cwd \u00e9t\u00e9"));
}

TEST(GameIdentityTest, CurrentDirectoryIsUnknownWhenItWasRemoved)
{
    ScopedFreshDirectory directory;
    // The process is left inside a folder that no longer exists, so the query fails and the
    // fallback text comes back.
    std::filesystem::remove(directory.path());
    EXPECT_EQ(getCurrentDirectoryPath(), u"Unknown");
}

TEST(GameIdentityTest, LanguageCodeReadsTheEnvironment)
{
    ScopedEnvironmentVariable lcAll("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(getSystemLanguageCode(), u"pt");
    // The C locale names no language, so the code is empty.
    lcAll.set("C");
    EXPECT_EQ(getSystemLanguageCode(), u"");
}

TEST(GameIdentityTest, LanguageCodeComesFromTheFirstLocaleVariableSet)
{
    struct Case {
        std::string_view lcAll, lcMessages, lang;
        std::u16string_view expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset. The
    // code is the letters before any underscore, dot or at-sign, lowercased as EN_us shows; C,
    // POSIX, C.UTF-8, a code holding a digit and an empty code before the underscore all give an
    // empty result.
    const std::vector<Case> cases = {
        {"", "", "de_DE.UTF-8", u"de"},
        {"fr_FR", "it_IT", "de_DE", u"fr"},
        {"", "it_IT@euro", "de_DE", u"it"},
        {"EN_us", "", "", u"en"},
        {"", "", "fil_PH.UTF-8", u"fil"},
        {"", "", "ja.eucJP", u"ja"},
        {"", "", "", u""},
        {"C", "", "de_DE", u""},
        {"POSIX", "", "", u""},
        {"C.UTF-8", "", "", u""},
        {"e1_XX", "", "", u""},
        {"_US", "", "", u""},
    };
    for (const Case& c : cases) {
        // Three traces, so a failing row shows all of its inputs.
        SCOPED_TRACE(c.lcAll);
        SCOPED_TRACE(c.lcMessages);
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(languageCodeFromLocaleVariables(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}
