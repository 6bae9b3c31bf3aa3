/*
 * Converts between UTF-8 bytes and 16-bit units, one unit per sequence. utf8ToWide walks the
 * input, letting sequenceLength judge each lead byte and decodeSequence assemble the unit from its
 * one to three bytes. wideToUtf8 does the reverse, choosing one, two or three bytes by the unit's
 * value.
 */
#include "core/Utf8.h"

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

// How many bytes a sequence starting with this byte has; 0 when none starts here.
size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // Lead bytes 110xxxxx start two-byte sequences and 1110xxxx three-byte ones; everything else
    // above 0x7F gives 0.
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 0;
}

char16_t decodeSequence(const unsigned char* bytes, size_t length)
{
    switch (length) {
    case 1: return bytes[0];
    // Example: bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
    case 2: return static_cast<char16_t>(((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F));
    default:
        return static_cast<char16_t>(((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToWide(std::string_view bytes)
{
    std::u16string text;
    // Each sequence yields at most one unit, so the byte count bounds the text length.
    text.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t position = 0;
    while (position < bytes.size()) {
        size_t length = sequenceLength(data[position]);
        if (length == 0) {
            text.push_back(kReplacementCharacter);
            ++position;
        } else if (length > bytes.size() - position) {
            text.push_back(kReplacementCharacter);
            break;
        } else {
            text.push_back(decodeSequence(data + position, length));
            position += length;
        }
    }
    return text;
}

std::string wideToUtf8(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            // Example: 0xE9 becomes 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
            bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            // Units from 0x800 up, surrogates included, take three bytes each.
            bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return bytes;
}
