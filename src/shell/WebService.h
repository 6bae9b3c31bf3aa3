#pragma once
// The maker's web service: the host the connection test posts to and the
// online help lives on. A setting: tests point it at a server of their own
// ("127.0.0.1:port"), and so may a player, with the key webServiceHost in
// the user configuration's engine section.

#include <string>

class MemoryIniFile;

namespace WebService {

constexpr char16_t kDefaultHost[] = u"www.pellorine.net";
constexpr char16_t kConnectionTestPath[] = u"/qz7/nettest.php";
constexpr char16_t kOnlineHelpPath[] = u"/qz7/onlinehelp.php";

// kDefaultHost until changed.
std::u16string& host();
// host() from the configuration's key, when it holds one that is not empty;
// nothing is added to the configuration.
void readSetting(MemoryIniFile& configuration, const std::u16string& section);
// "http://" and the host and the path of the online help.
std::u16string onlineHelpAddress();

}  // namespace WebService
