/*
 * Checks the byte-to-UTF-16 tables of code pages in four ways. The built-in tables are compared
 * byte by byte with the C library's iconv converters, and the undefined bytes with fixed
 * expectations. The file form is checked for its encoding and for refusing damaged input, and
 * tables are looked up through the resource manager. The resource and death tests register an
 * encoded table as a MemoryFile named after the page plus ".codepointLUT" in a FontFixture before
 * calling forCodePage. A missing or damaged table makes forCodePage end the process with exit code
 * 255 and a report.
 */
#include "media/CodePointTable.h"

#include "core/MemoryFile.h"
#include "core/ResourceManager.h"

#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the C library's converter makes of one byte of a code page, or
// nothing where the code page defines no character.
std::optional<char16_t> libraryUnit(const char* codePage, uint8_t byte)
{
    // iconv_open returns iconv_t(-1) when it has no converter for the pair. The caller then gets
    // nothing, and the first assertion of the built-in test reports that as the code page not
    // being installed.
    iconv_t converter = iconv_open("UTF-16LE", codePage);
    if (converter == iconv_t(-1))
        return std::nullopt;
    // One input byte and eight bytes of room. A byte that becomes a single UTF-16 unit writes
    // exactly two output bytes, and any other result is refused below.
    char in[1] = {char(byte)};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // iconv moves both pointers on and counts down inLeft and outLeft. It returns size_t(-1) for a
    // byte the code page does not define.
    const size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // A converter that holds a character back (to combine it) gives it up here.
    iconv(converter, nullptr, nullptr, &outPointer, &outLeft);
    iconv_close(converter);
    // The bytes written are sizeof out minus outLeft. For example, 'A' leaves outLeft at 6, so 8 -
    // 6 = 2 bytes were written and the unit is accepted.
    if (converted == size_t(-1) || sizeof out - outLeft != 2)
        return std::nullopt;
    // Little-endian: the low byte comes first, so the output 0x41 0x00 becomes 0x0041.
    return char16_t(uint8_t(out[0]) | uint8_t(out[1]) << 8);
}

// Pairs the name builtIn takes with the name iconv_open takes for the same code page.
struct NamedPage {
    const char16_t* name;
    const char* libraryName;
};

constexpr NamedPage kPages[] = {
    {u"1250", "CP1250"}, {u"1251", "CP1251"}, {u"1252", "CP1252"}, {u"1253", "CP1253"}, {u"1255", "CP1255"},
};

}  // namespace

TEST(CodePointTableTest, BuiltInTablesAreTheWindowsCodePages)
{
    for (const NamedPage& page : kPages) {
        // Checked first because without a converter every libraryUnit call returns nothing, and
        // the loop below would then compare no byte at all and pass.
        ASSERT_NE(libraryUnit(page.libraryName, 'A'), std::nullopt) << page.libraryName << " is not installed";
        const std::optional<CodePointTable> table = CodePointTable::builtIn(page.name);
        ASSERT_TRUE(table);
        // A built-in table maps each of the 256 byte values.
        ASSERT_EQ(table->units.size(), 256u);
        for (int byte = 0; byte < 256; ++byte) {
            const std::optional<char16_t> expected = libraryUnit(page.libraryName, uint8_t(byte));
            // Bytes iconv leaves undefined are skipped here; the next test pins what the table
            // holds for some of them.
            if (expected) {
                EXPECT_EQ(int(table->units[size_t(byte)]), int(*expected)) << page.libraryName << " byte " << byte;
            }
        }
    }
}

TEST(CodePointTableTest, UndefinedBytesStandForThemselvesButAFew)
{
    struct Case {
        const char16_t* page;
        uint8_t byte;
        char16_t unit;
    };
    // Several undefined bytes map to their own value, such as 0x81 in 1250 to 0x0081. Others map
    // to the different units listed as they stand.
    const Case cases[] = {
        {u"1250", 0x81, 0x0081}, {u"1250", 0x98, 0x0098}, {u"1251", 0x98, 0x0098},
        {u"1252", 0x8D, 0x008D}, {u"1252", 0x9D, 0x009D}, {u"1253", 0x81, 0x0081},
        {u"1253", 0xAA, 0xF8F9}, {u"1253", 0xD2, 0xF8FA}, {u"1253", 0xFF, 0xF8FB},
        {u"1255", 0xCA, 0x05BA}, {u"1255", 0xD9, 0xF88D}, {u"1255", 0xDF, 0xF893},
        {u"1255", 0xFB, 0xF894}, {u"1255", 0xFC, 0xF895}, {u"1255", 0xFF, 0xF896},
        {u"1255", 0x8A, 0x008A},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(CodePointTable::builtIn(c.page)->units[c.byte]), int(c.unit)) << c.byte;
    // builtIn gives an empty optional for a page it has no table of, whether the page is named by
    // a number or a word.
    EXPECT_FALSE(CodePointTable::builtIn(u"1254"));
    EXPECT_FALSE(CodePointTable::builtIn(u"Korean"));
}

TEST(CodePointTableTest, FileFormRoundTrips)
{
    CodePointTable table;
    table.units = {0x0041, 0x00E9, 0xAC00, 0xFFFF};
    // The expected bytes show the file form. It is a first 4-byte field written as zero, then a
    // little-endian 4-byte count, then each unit widened to 4 little-endian bytes. Four units give
    // 8 + 4 * 4 = 24 bytes.
    const std::vector<uint8_t> bytes = table.encode();
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 4, 0, 0, 0, 0x41, 0, 0, 0, 0xE9, 0, 0, 0,
                                           0x00, 0xAC, 0, 0, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(bytes, expected);
    std::u16string fault;
    // A successful decode leaves the fault text empty.
    EXPECT_EQ(CodePointTable::decode(bytes.data(), bytes.size(), fault).units, table.units);
    EXPECT_EQ(fault, u"");
}

TEST(CodePointTableTest, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string fault;
    };
    // Each damaged input yields an empty table and a fault text. Six bytes cannot hold the 8-byte
    // header, and 0xFFFFFFFF is read as the signed count -1. The count 0x00010001 is 65537 and is
    // refused. Two entries need 8 + 2 * 4 = 16 bytes, but only 14 are given.
    const Case cases[] = {
        {"too short", {1, 0, 0, 0, 1, 0}, u"6 bytes is too short."},
        {"negative count", {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, u"-1 entries."},
        {"more entries than any font", {0, 0, 0, 0, 0x01, 0x00, 0x01, 0x00}, u"65537 entries."},
        {"entries beyond the bytes", {0, 0, 0, 0, 2, 0, 0, 0, 0x41, 0, 0, 0, 0x42, 0}, u"2 entries in 14 bytes."},
    };
    for (const Case& c : cases) {
        std::u16string fault;
        EXPECT_TRUE(CodePointTable::decode(c.bytes.data(), c.bytes.size(), fault).units.empty()) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
    }
    // The first field is not read; an empty table is whole.
    const std::vector<uint8_t> empty = {9, 9, 9, 9, 0, 0, 0, 0};
    std::u16string fault;
    EXPECT_TRUE(CodePointTable::decode(empty.data(), empty.size(), fault).units.empty());
    EXPECT_EQ(fault, u"");
}

TEST(CodePointTableTest, ATableFileIsTheRegisteredResourceOfItsCodePage)
{
    FontFixture fixture;
    // A table registered under the name "Japanese.codepointLUT" in the fixture's pages and
    // resources is what forCodePage returns for "Japanese".
    CodePointTable table;
    table.units = {0x0020, 0x3042, 0x3044};
    const std::vector<uint8_t> bytes = table.encode();
    auto* file = new MemoryFile(0, u"");
    file->buffer.append(bytes.data(), uint32_t(bytes.size()));
    fixture.pages.addChild(file);
    fixture.resources.addResource(file, u"Japanese.codepointLUT");
    EXPECT_EQ(CodePointTable::forCodePage(u"Japanese").units, table.units);
    // A page with no registered file, here 1251, gets its built-in table, whose byte 0xC0 is
    // U+0410.
    EXPECT_EQ(CodePointTable::forCodePage(u"1251").units[0xC0], u'\u0410');
}

TEST(CodePointTableDeathTest, ACodePageWithoutTableEndsTheGame)
{
    struct Case {
        const char16_t* codePage;
        std::vector<uint8_t> registered;  // empty: nothing registered
        const char* report;
    };
    // A page with neither a built-in table nor a registered file, or one whose registered file is
    // empty, gets the "No LUT" report. A damaged file gets the decode fault inside the "damaged"
    // report. The dots are escaped because EXPECT_EXIT matches the report as a regular expression.
    const Case cases[] = {
        {u"1254", {}, "No LUT for codepage '1254'\\."},
        {u"", {}, "No LUT for codepage ''\\."},
        {u"Korean", {}, "No LUT for codepage 'Korean'\\."},
        {u"Korean", {0}, "No LUT for codepage 'Korean'\\."},
        {u"Korean", {0, 0, 0, 0, 9, 0, 0, 0, 0x41, 0}, "The code-point table of codepage 'Korean' is damaged: 9 entries in 10 bytes\\."},
    };
    for (const Case& c : cases) {
        // Made before the child is forked: the child ends the game without
        // unwinding, and a fixture of its own would leave its folder behind.
        FontFixture fixture;
        if (!c.registered.empty()) {
            // A registered table whose file is empty, or damaged.
            auto* file = new MemoryFile(0, u"");
            // A one-element vector marks the empty-file case: nothing is appended, so the
            // registered MemoryFile has zero bytes.
            if (c.registered.size() > 1)
                file->buffer.append(c.registered.data(), uint32_t(c.registered.size()));
            fixture.pages.addChild(file);
            fixture.resources.addResource(file, std::u16string(c.codePage) + u".codepointLUT");
        }
        EXPECT_EXIT(CodePointTable::forCodePage(c.codePage), testing::ExitedWithCode(255), c.report);
    }
}
