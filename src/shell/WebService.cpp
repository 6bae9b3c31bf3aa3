#include "shell/WebService.h"

namespace WebService {

std::u16string& host()
{
    static std::u16string name = kDefaultHost;
    return name;
}

std::u16string onlineHelpAddress()
{
    return u"http://" + host() + kOnlineHelpPath;
}

}  // namespace WebService
