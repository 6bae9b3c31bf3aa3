#pragma once
// The maker's web service: the host the connection test posts to and the
// online help lives on. A setting: tests point it at a server of their own
// ("127.0.0.1:port").

#include <string>

namespace WebService {

constexpr char16_t kDefaultHost[] = u"www.pellorine.net";
constexpr char16_t kConnectionTestPath[] = u"/qz7/nettest.php";
constexpr char16_t kOnlineHelpPath[] = u"/qz7/onlinehelp.php";

// kDefaultHost until changed.
std::u16string& host();
// "http://" and the host and the path of the online help.
std::u16string onlineHelpAddress();

}  // namespace WebService
