#pragma once
// Which UTF-16 code unit each code index of a font's glyph pages stands for.
// The language's code-page text names the table: five Windows code pages are
// built in; Japanese and Korean read theirs from a code-point table file,
// which the loader registers as the resource "<code page>.codepointLUT".
//
// The file (little-endian):
//   0      int32, not read (written as 0)
//   4      int32 entry count N
//   8 + 4k entry k: the uint16 code unit of code index k, then two zero bytes

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CodePointTable {
public:
    static constexpr size_t kHeaderBytes = 8;
    static constexpr size_t kEntryBytes = 4;
    // A font's code indices are 16-bit.
    static constexpr size_t kMostEntries = 65536;

    // The table the code-page text names: a built-in one, or the registered
    // "<name>.codepointLUT" for "Japanese" and "Korean". Anything else, or a
    // table resource without data, ends the game ("No LUT for codepage '%s'.");
    // a damaged table resource ends it naming the damage.
    static CodePointTable forCodePage(const std::u16string& codePageName);
    // The Windows code pages "1250", "1251", "1252", "1253" and "1255": 256
    // entries, equal to the code page for every defined byte. An undefined byte
    // stands for itself, except a few that stand for private-use units in 1253
    // and 1255 (and 0xCA for the Hebrew point U+05BA).
    static std::optional<CodePointTable> builtIn(std::u16string_view codePageName);
    // Whether the name is one of a table file.
    static bool usesTableFile(std::u16string_view codePageName);

    std::vector<uint8_t> encode() const;
    // The table in a file's bytes. A file shorter than its header, with a
    // negative count, more entries than its bytes hold, or more than
    // kMostEntries, is damaged: fault says how, and the table is empty.
    static CodePointTable decode(const uint8_t* bytes, size_t size, std::u16string& fault);

    std::vector<char16_t> units;
};
