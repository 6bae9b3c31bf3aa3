// Arbitrary bytes as a sprite table, in both forms: the binary record the
// archives carry, and the ini text beside an image on disk. Reading must stop
// at the first damaged field without reading past the bytes; what it accepts
// must write back to the same record and read again to the same table.
#include "core/ByteBuffer.h"
#include "core/FormatString.h"
#include "core/MemoryIniFile.h"
#include "media/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool sameFrames(const Texture::SpriteTable& a, const Texture::SpriteTable& b)
{
    if (a.frames.size() != b.frames.size() || a.imageWidth != b.imageWidth || a.imageHeight != b.imageHeight ||
        a.bAlpha != b.bAlpha)
        return false;
    for (size_t k = 0; k < a.frames.size(); ++k) {
        const Texture::Frame& x = a.frames[k];
        const Texture::Frame& y = b.frames[k];
        if (x.left != y.left || x.top != y.top || x.width != y.width || x.height != y.height ||
            x.originAdjustX != y.originAdjustX || x.originAdjustY != y.originAdjustY)
            return false;
    }
    return true;
}

void checkRoundTrip(const Texture::SpriteTable& table)
{
    const std::vector<uint8_t> bytes = Texture::encodeSpriteTable(table);
    std::u16string fault;
    const Texture::SpriteTable again = Texture::readSpriteTable(bytes.data(), bytes.size(), fault);
    if (!fault.empty() || !sameFrames(table, again))
        std::abort();
}

void fuzzRecord(const uint8_t* data, size_t size)
{
    std::u16string fault;
    const Texture::SpriteTable table = Texture::readSpriteTable(data, size, fault);
    if (fault.empty())
        checkRoundTrip(table);
}

// A section without its four required keys ends the game by design; such
// files are passed over so that the fuzzer explores everything else.
void fuzzIni(const uint8_t* data, size_t size)
{
    ByteBuffer buffer;
    buffer.append(data, uint32_t(size));
    MemoryIniFile ini(buffer);
    const int32_t count = ini.sectionCount();
    for (int32_t k = 0; k < count; ++k) {
        const std::u16string section = formatString(u"Skin %d", k);
        for (const char16_t* key : {u"left", u"top", u"width", u"height"})
            if (!ini.hasKey(section, key))
                return;
    }
    Texture::SpriteTable table;
    table.imageWidth = 64;
    table.imageHeight = 32;
    Texture::readFramesFromIni(ini, table);
    if (Texture::findFrameFault(table).empty())
        checkRoundTrip(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    fuzzRecord(data, size);
    fuzzIni(data, size);
    return 0;
}
