// Arbitrary bytes as an ini file, as they stand (UTF-8, or UTF-16 after FF FE)
// and once more behind FF FE, so that every input is also read as UTF-16.
// Parsing never fails; what an ini saves must parse back to the same file;
// the typed getters read any value.
#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

MemoryIniFile parse(const void* bytes, size_t size)
{
    ByteBuffer buffer;
    buffer.append(bytes, uint32_t(size));
    return MemoryIniFile(buffer);
}

void readTypedValues(MemoryIniFile& ini)
{
    for (const char16_t* section : {u"", u"A", u"Kiv"}) {
        if (!ini.hasKey(section, u"k"))
            continue;
        (void)ini.getInt(section, u"k");
        (void)ini.getDouble(section, u"k");
        (void)ini.getBool(section, u"k");
    }
}

void parseSaveAndParseAgain(const std::string& bytes)
{
    MemoryIniFile ini = parse(bytes.data(), bytes.size());
    std::string saved = ini.toFileBytes();
    if (parse(saved.data(), saved.size()).toFileBytes() != saved)
        std::abort();
    readTypedValues(ini);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    parseSaveAndParseAgain(bytes);
    parseSaveAndParseAgain("\xFF\xFE" + bytes);
    return 0;
}
