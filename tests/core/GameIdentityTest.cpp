#include "core/GameIdentity.h"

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

// Moves into a fresh folder with a non-ASCII name, and back out at the end.
class ScopedFreshDirectory {
public:
    ScopedFreshDirectory()
    {
        std::filesystem::path made = std::filesystem::temp_directory_path() / "qz7 cwd \xC3\xA9t\xC3\xA9";
        std::filesystem::create_directories(made);
        path_ = std::filesystem::canonical(made);
        std::filesystem::current_path(path_);
    }
    ~ScopedFreshDirectory()
    {
        std::filesystem::current_path(original_);
        std::filesystem::remove(path_);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path original_ = std::filesystem::current_path();
    std::filesystem::path path_;
};

}  // namespace

TEST(GameIdentityTest, CurrentDirectoryIsReadAsUtf8)
{
    ScopedFreshDirectory directory;
    EXPECT_EQ(getCurrentDirectoryPath(), directory.path().u16string());
    EXPECT_TRUE(getCurrentDirectoryPath().ends_with(u"/qz7 cwd \u00e9t\u00e9"));
}

TEST(GameIdentityTest, CurrentDirectoryIsUnknownWhenItWasRemoved)
{
    ScopedFreshDirectory directory;
    std::filesystem::remove(directory.path());
    EXPECT_EQ(getCurrentDirectoryPath(), u"Unknown");
}

TEST(GameIdentityTest, LanguageCodeReadsTheEnvironment)
{
    ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(getSystemLanguageCode(), u"pt");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(getSystemLanguageCode(), u"");
    ::unsetenv("LC_ALL");
}

TEST(GameIdentityTest, LanguageCodeComesFromTheFirstLocaleVariableSet)
{
    struct Case {
        std::string_view lcAll, lcMessages, lang;
        std::u16string_view expected;
    };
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
        SCOPED_TRACE(c.lcAll);
        SCOPED_TRACE(c.lcMessages);
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(languageCodeFromLocaleVariables(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}
