// The formatter with a format from outside (translation tables are formats too)
// and an argument list that need not match it: it must never crash, hang, read
// an argument that was not passed, or return more than the limit.
//
// Input layout: one byte, modulo 16, for the argument count; one byte per
// argument choosing its kind ('0' int, '1' int64_t, '2' unsigned, '3' double,
// '4' char16_t, '5' u16string, '6' const char16_t*, '7' pointer; modulo 8);
// eight bytes from which the values are made; the rest is the format in UTF-8.
#include "core/FormatString.h"
#include "core/Utf8.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t next()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }

    std::string_view rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    const uint8_t* data_;
    size_t size_;
};

// One value of every kind the game passes, all made from the same seed.
struct ArgumentPack {
    explicit ArgumentPack(uint64_t seed)
        : integer(static_cast<int>(seed)),
          integer64(static_cast<int64_t>(seed)),
          unsignedInteger(static_cast<unsigned>(seed >> 32)),
          floating(std::bit_cast<double>(seed)),
          character(static_cast<char16_t>(seed >> 8)),
          text((seed >> 16) & 0x1FFFF, u'w'),  // long enough to cross the output limit
          textPointer(seed & 1 ? nullptr : u"z\u00e9ro \u20ac"),
          pointer(reinterpret_cast<const void*>(static_cast<uintptr_t>(seed)))
    {
    }

    FormatArg pick(uint8_t kind) const
    {
        switch (kind % 8) {
        case 0: return FormatArg(integer);
        case 1: return FormatArg(integer64);
        case 2: return FormatArg(unsignedInteger);
        case 3: return FormatArg(floating);
        case 4: return FormatArg(character);
        case 5: return FormatArg(text);
        case 6: return FormatArg(textPointer);
        default: return FormatArg(pointer);
        }
    }

    int integer;
    int64_t integer64;
    unsigned unsignedInteger;
    double floating;
    char16_t character;
    std::u16string text;
    const char16_t* textPointer;
    const void* pointer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size);
    std::vector<uint8_t> kinds(reader.next() % 16);
    for (uint8_t& kind : kinds)
        kind = reader.next();
    uint64_t seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | reader.next();
    std::u16string format = utf8ToWide(reader.rest());

    ArgumentPack pack(seed);
    std::vector<FormatArg> args;
    for (uint8_t kind : kinds)
        args.push_back(pack.pick(kind));

    std::u16string text = vformatString(format, args);
    if (text.size() > kMaxFormattedUnits)
        std::abort();
    return 0;
}
