// Arbitrary bytes through the UTF-8 decoder and back: decoding must never read
// past the input, and whatever it decodes must survive encoding unchanged.
#include "core/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string decoded = utf8ToWide(bytes);
    if (decoded.size() > bytes.size())
        std::abort();
    std::string encoded = wideToUtf8(decoded);
    if (utf8ToWide(encoded) != decoded)
        std::abort();

    // The same bytes taken as 16-bit units must come back whole.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (utf8ToWide(wideToUtf8(units)) != units)
        std::abort();
    return 0;
}
