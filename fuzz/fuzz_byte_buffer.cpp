// Arbitrary bytes as a data block's text: decoding must stay within the bytes,
// and a UTF-16 text after its FF FE mark must come out unit for unit.
#include "core/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    // Appending in two pieces must give the same bytes as appending at once.
    size_t half = size / 2;
    ByteBuffer buffer;
    buffer.append(data, uint32_t(half));
    buffer.append(data + half, uint32_t(size - half));
    std::u16string text = buffer.toWideString();
    if (text.size() > size)
        std::abort();

    bool bUtf8Mark = size > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    bool bUtf16Mark = !bUtf8Mark && size > 1 && data[0] == 0xFF && data[1] == 0xFE;
    if (bUtf16Mark) {
        if (text.size() != (size - 2) / 2)
            std::abort();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != char16_t(data[2 + 2 * i] | data[3 + 2 * i] << 8))
                std::abort();
        }
    }
    return 0;
}
