#include "core/Utf8Field.h"

#include "core/Utf8.h"

#include <cstring>
#include <string>

namespace {

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Every 16-bit unit encodes to its own whole sequence, so cutting before a
// lead byte drops exactly the last characters: the same as dropping one
// character at a time and encoding again until the text fits.
void storeUtf8Field(char* field, size_t fieldSize, std::u16string_view text)
{
    std::string bytes = wideToUtf8(text);
    size_t maxTextBytes = fieldSize - 1;
    if (bytes.size() > maxTextBytes) {
        size_t cut = maxTextBytes;
        while (cut > 0 && isContinuationByte(bytes[cut]))
            --cut;
        bytes.resize(cut);
    }
    std::memcpy(field, bytes.c_str(), bytes.size() + 1);
}

}  // namespace

void storeUtf8Field256(char (&field)[256], std::u16string_view text)
{
    storeUtf8Field(field, sizeof field, text);
}

void storeUtf8Field32(char (&field)[32], std::u16string_view text)
{
    storeUtf8Field(field, sizeof field, text);
}

void storeUtf8Field16(char (&field)[16], std::u16string_view text)
{
    storeUtf8Field(field, sizeof field, text);
}

std::u16string readUtf8Field(const void* field, size_t fieldSize)
{
    const char* text = static_cast<const char*>(field);
    const void* end = std::memchr(text, 0, fieldSize);
    size_t length = end ? size_t(static_cast<const char*>(end) - text) : fieldSize;
    return utf8ToWide(std::string_view(text, length));
}
