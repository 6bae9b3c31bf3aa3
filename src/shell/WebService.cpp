/*
 * Holds the web service host in a single function-local string, replaced from the configuration
 * when set, and builds the online help address from it.
 */
#include "shell/WebService.h"

#include "core/MemoryIniFile.h"

namespace WebService {

namespace {
constexpr char16_t kHostKey[] = u"webServiceHost";
}  // namespace

std::u16string& host()
{
    static std::u16string name = kDefaultHost;
    return name;
}

void readSetting(MemoryIniFile& configuration, const std::u16string& section)
{
    if (!configuration.hasKey(section, kHostKey))
        return;
    std::u16string value = configuration.getString(section, kHostKey);
    // An empty value keeps the current host.
    if (!value.empty())
        host() = std::move(value);
}

std::u16string onlineHelpAddress()
{
    return u"http://" + host() + kOnlineHelpPath;
}

}  // namespace WebService
