/*
 * Builds the table that maps a font's code indices to UTF-16 code units, from a built-in Windows
 * code page or from a table resource, and reads and writes that resource's byte layout.
 * forCodePage tries builtIn first. For Japanese and Korean it then looks up the registered
 * resource, loads it and decodes its bytes; any failure ends the game through KIV_ERROR. encode
 * and decode use the same layout, through kHeaderBytes and kEntryBytes.
 */
#include "media/CodePointTable.h"

#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "core/MemoryFile.h"
#include "core/ResourceManager.h"
#include "text/CodePage.h"

#include <array>

namespace {

// Pairs the code-page text with the code page that codePageUnit is asked about.
struct NamedCodePage {
    std::u16string_view name;
    CodePage page;
};

constexpr std::array<NamedCodePage, 5> kBuiltInPages = {{
    {u"1250", CodePage::Windows1250},
    {u"1251", CodePage::Windows1251},
    {u"1252", CodePage::Windows1252},
    {u"1253", CodePage::Windows1253},
    {u"1255", CodePage::Windows1255},
}};

// Bytes the code page leaves undefined that do not stand for themselves.
struct UndefinedByte {
    CodePage page;
    uint8_t byte;
    char16_t unit;
};

constexpr std::array<UndefinedByte, 14> kUndefinedBytes = {{
    {CodePage::Windows1253, 0xAA, 0xF8F9},
    {CodePage::Windows1253, 0xD2, 0xF8FA},
    {CodePage::Windows1253, 0xFF, 0xF8FB},
    {CodePage::Windows1255, 0xCA, 0x05BA},
    {CodePage::Windows1255, 0xD9, 0xF88D},
    {CodePage::Windows1255, 0xDA, 0xF88E},
    {CodePage::Windows1255, 0xDB, 0xF88F},
    {CodePage::Windows1255, 0xDC, 0xF890},
    {CodePage::Windows1255, 0xDD, 0xF891},
    {CodePage::Windows1255, 0xDE, 0xF892},
    {CodePage::Windows1255, 0xDF, 0xF893},
    {CodePage::Windows1255, 0xFB, 0xF894},
    {CodePage::Windows1255, 0xFC, 0xF895},
    {CodePage::Windows1255, 0xFF, 0xF896},
}};

// A linear scan over the short list; a byte not listed for this page maps to its own value as a
// code unit.
char16_t unitOfUndefinedByte(CodePage page, uint8_t byte)
{
    for (const UndefinedByte& undefined : kUndefinedBytes) {
        if (undefined.page == page && undefined.byte == byte)
            return undefined.unit;
    }
    return byte;
}

// Declared [[noreturn]], so forCodePage goes on after each call as if the failure had not
// returned.
[[noreturn]] void failNoTable(const std::u16string& codePageName)
{
    KIV_ERROR(u"No LUT for codepage '%s'.", codePageName);
}

}  // namespace

std::optional<CodePointTable> CodePointTable::builtIn(std::u16string_view codePageName)
{
    // Names are compared exactly: "1252" matches, while "cp1252" finds nothing and gives nullopt.
    for (const NamedCodePage& named : kBuiltInPages) {
        if (named.name != codePageName)
            continue;
        CodePointTable table;
        table.units.resize(256);
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = codePageUnit(named.page, uint8_t(byte));
            // A unit of 0 for a nonzero byte is treated as undefined and looked up in the
            // undefined-byte list; byte 0 keeps 0.
            table.units[size_t(byte)] = unit != 0 || byte == 0 ? unit : unitOfUndefinedByte(named.page, uint8_t(byte));
        }
        return table;
    }
    return std::nullopt;
}

bool CodePointTable::usesTableFile(std::u16string_view codePageName)
{
    // Exact, case-sensitive comparison against just these two names.
    return codePageName == u"Japanese" || codePageName == u"Korean";
}

CodePointTable CodePointTable::forCodePage(const std::u16string& codePageName)
{
    if (std::optional<CodePointTable> table = builtIn(codePageName))
        return *table;
    if (!usesTableFile(codePageName))
        failNoTable(codePageName);
    ResourceManager* resources = ResourceManager::active();
    // With no active resource manager the lookup is skipped and the name fails as a missing table;
    // "Japanese" looks for "Japanese.codepointLUT".
    KivBase* resource = resources ? resources->find(false, codePageName + u".codepointLUT") : nullptr;
    // A resource of another kind fails the same way as none at all.
    auto* file = dynamic_cast<MemoryFile*>(resource);
    if (!file)
        failNoTable(codePageName);
    // The data is loaded before its buffer is read; a missing or empty buffer is reported as no
    // table, not as damage.
    file->load();
    if (!file->buffer.pData || file->buffer.size == 0)
        failNoTable(codePageName);
    std::u16string fault;
    // An empty fault means success; any text decode sets ends the game, naming the damage.
    CodePointTable table = decode(file->buffer.pData, file->buffer.size, fault);
    if (!fault.empty())
        KIV_ERROR(u"The code-point table of codepage '%s' is damaged: %s", codePageName, fault);
    return table;
}

std::vector<uint8_t> CodePointTable::encode() const
{
    // The vector starts zeroed, which leaves the first header word and the two upper bytes of each
    // entry at 0; 256 units take 8 + 4 × 256 = 1032 bytes.
    std::vector<uint8_t> bytes(kHeaderBytes + kEntryBytes * units.size(), 0);
    writeLittleEndian32(bytes.data() + 4, uint32_t(units.size()));
    uint8_t* entry = bytes.data() + kHeaderBytes;
    for (char16_t unit : units) {
        // Low byte first: unit 0x0410 is written as 10 04 00 00.
        entry[0] = uint8_t(unit & 0xFF);
        entry[1] = uint8_t(unit >> 8);
        entry += kEntryBytes;
    }
    return bytes;
}

CodePointTable CodePointTable::decode(const uint8_t* bytes, size_t size, std::u16string& fault)
{
    CodePointTable table;
    // Each check returns an empty table with fault set, so the caller gets both the failure and no
    // entries.
    if (size < kHeaderBytes) {
        fault = formatString(u"%d bytes is too short.", int32_t(size));
        return table;
    }
    const int32_t count = int32_t(readLittleEndian32(bytes + 4));
    // The count is read as signed, so a word of 0x80000000 or above turns negative and is rejected
    // here, together with counts over the limit.
    if (count < 0 || size_t(count) > kMostEntries) {
        fault = formatString(u"%d entries.", count);
        return table;
    }
    // Dividing the remaining bytes, rather than multiplying the count, cannot overflow; bytes
    // after the entries are ignored. 20 bytes hold (20 - 8) / 4 = 3 entries, so a count of 4
    // fails.
    if (size_t(count) > (size - kHeaderBytes) / kEntryBytes) {
        fault = formatString(u"%d entries in %d bytes.", count, int32_t(size));
        return table;
    }
    table.units.resize(size_t(count));
    const uint8_t* entry = bytes + kHeaderBytes;
    for (char16_t& unit : table.units) {
        // Only the first two bytes of each entry are read; the other two are skipped.
        unit = char16_t(entry[0] | entry[1] << 8);
        entry += kEntryBytes;
    }
    return table;
}
