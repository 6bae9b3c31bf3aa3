// The web service's host: the maker's until the user configuration names
// another one.
#include "shell/WebService.h"

#include "support/IniBytes.h"

#include <gtest/gtest.h>

namespace {

// WebService::host() is state that outlives a test, so the fixture saves it in SetUp and puts it
// back in TearDown.
class WebServiceTest : public testing::Test {
protected:
    void SetUp() override { saved = WebService::host(); }
    void TearDown() override { WebService::host() = saved; }
    std::u16string saved;
};

TEST_F(WebServiceTest, TheConfigurationMayNameTheHost)
{
    struct Case {
        const char* ini;
        std::u16string host;
    };
    // An empty value, a missing key and the key under another section all leave the default host;
    // only a non-empty value in the named section replaces it.
    const Case cases[] = {
        {"[Kiv]\r\nwebServiceHost=127.0.0.1:8080\r\n", u"127.0.0.1:8080"},
        {"[Kiv]\r\nwebServiceHost=\r\n", WebService::kDefaultHost},
        {"[Kiv]\r\ndefaultLanguage=0\r\n", WebService::kDefaultHost},
        {"[Other]\r\nwebServiceHost=elsewhere\r\n", WebService::kDefaultHost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // Reset before each case, so a host read in an earlier case cannot pass as this case's
        // result.
        WebService::host() = WebService::kDefaultHost;
        MemoryIniFile ini = iniOf(c.ini);
        WebService::readSetting(ini, u"Kiv");
        EXPECT_EQ(WebService::host(), c.host);
        EXPECT_EQ(WebService::onlineHelpAddress(), u"http://" + c.host + u"/qz7/onlinehelp.php");
    }
}

TEST_F(WebServiceTest, ReadingAddsNothingToTheConfiguration)
{
    MemoryIniFile ini = iniOf("[Kiv]\r\ndefaultLanguage=0\r\n");
    WebService::readSetting(ini, u"Kiv");
    EXPECT_FALSE(ini.hasKey(u"Kiv", u"webServiceHost"));
    EXPECT_EQ(ini.sectionCount(), 1);
}

}  // namespace
