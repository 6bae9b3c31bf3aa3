/*
 * Shared behaviour of every property: the packet filter for whole subtrees, the "name:value" text,
 * and two text helpers that the leaf types build on. scanText is compiled only for the four number
 * types listed below.
 */
#include "core/Property.h"

#include "core/FormatString.h"
#include "core/Packet.h"
#include "core/Utf8.h"

#include <cstdio>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Property, KivBase)

Property::Property(std::u16string name, int32_t flags) : flags(flags), name(std::move(name)) {}

void Property::netSerialize(Packet& packet)
{
    // A subtree is skipped only when a never-streamed bit is set in both masks. Flags 0x02 against
    // packet flags 0x03 skip it; against 0x01 it is walked.
    if (flags & packet.packetFlags & (NOT_STREAMED_1 | NOT_STREAMED_2))
        return;
    for (BasicLink* child = pFirstChild; child; child = child->pNext)
        static_cast<Property*>(child)->netSerialize(packet);
}

std::u16string Property::toString() const
{
    return formatString(u"%s:%s", name, valueToString());
}

template <class T>
bool Property::scanText(const std::u16string& text, const char* conversion, T* value)
{
    std::string narrow = wideToUtf8(text);
    // Scanning into a local keeps *value untouched when sscanf converts nothing.
    T scanned{};
    if (std::sscanf(narrow.c_str(), conversion, &scanned) != 1)
        return false;
    *value = scanned;
    return true;
}

template bool Property::scanText<int32_t>(const std::u16string&, const char*, int32_t*);
template bool Property::scanText<uint32_t>(const std::u16string&, const char*, uint32_t*);
template bool Property::scanText<float>(const std::u16string&, const char*, float*);
template bool Property::scanText<double>(const std::u16string&, const char*, double*);

std::u16string Property::trimmedDecimal(double value)
{
    std::u16string text = formatString(u"%.9lf", value);
    // Text without a point, such as "inf" or "nan", has no fractional zeros to strip.
    if (text.find(u'.') == std::u16string::npos)
        return text;
    while (!text.empty() && text.back() == u'0')
        text.pop_back();
    // 2.0 prints as "2.000000000", is cut to "2." and gets one zero back as "2.0"; 1.25 ends as
    // "1.25".
    if (!text.empty() && text.back() == u'.')
        text.push_back(u'0');
    return text;
}
