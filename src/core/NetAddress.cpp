#include "core/NetAddress.h"

#include "core/FormatString.h"
#include "core/Utf8.h"

namespace {

bool isBlank(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

// The port the text starts with, read as scanf's "%d" reads a number
// (blanks, a sign, digits); 0, no port, when no number starts it or the
// number lies outside 1..65535. A number past the range is refused rather
// than wrapped onto another port. Any length of digits is safe: reading stops
// adding once the value is past the range.
uint16_t scanPort(std::u16string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        bNegative = text[i++] == u'-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (value <= NetAddress::kMaxPort)
            value = value * 10 + uint32_t(text[i] - u'0');
    if (bNegative || value > NetAddress::kMaxPort)
        return 0;
    return uint16_t(value);
}

}  // namespace

NetAddress::NetAddress(std::u16string_view text)
{
    size_t colon = text.find(u':');
    if (colon == std::u16string_view::npos)
        setBoth(0, text);
    else
        setBoth(scanPort(text.substr(colon + 1)), text.substr(0, colon));
}

NetAddress::NetAddress(uint16_t port, std::u16string_view host)
{
    setBoth(port, host);
}

void NetAddress::setBoth(uint16_t newPort, std::u16string_view host)
{
    *this = NetAddress();
    if (host == u"localhost") {
        *this = NetAddress(kLocalhostIP, newPort);
        return;
    }
    std::optional<uint32_t> resolved = lookUpHostIPv4(wideToUtf8(host));
    // A name nobody knows leaves the game talking to itself rather than to a
    // stranger.
    *this = resolved ? NetAddress(*resolved, newPort) : NetAddress(kLocalhostIP, 0);
}

std::u16string NetAddress::toString() const
{
    return formatString(u"%d.%d.%d.%d:%d", (ip >> 24) & 0xFF, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF, port);
}
