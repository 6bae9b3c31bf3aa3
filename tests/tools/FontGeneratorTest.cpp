#include "FontGenerator.h"
#include "GlyphSet.h"

#include "core/Utf8.h"
#include "media/CodePointTable.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"

#include "support/TestFiles.h"
#include "text/TextTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One glyph as a page holds it.
struct Glyph {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The glyphs of "<folder>/<baseName>-1.tga", "-2.tga" ... in code-index order,
// read through the sprite tables' preload records as the game reads them.
std::vector<Glyph> readGlyphs(const std::filesystem::path& folder, const std::string& baseName)
{
    std::vector<Glyph> glyphs;
    for (int n = 1;; ++n) {
        const std::filesystem::path page = folder / (baseName + "-" + std::to_string(n) + ".tga");
        if (!std::filesystem::exists(page))
            return glyphs;
        const std::string image = readFileBytes(page);
        const std::string record = readFileBytes(page.string() + ".ini.preload");
        const MemoryImageFile::Decoded decoded =
            MemoryImageFile::decodeTGA(reinterpret_cast<const uint8_t*>(image.data()), image.size());
        EXPECT_EQ(decoded.fault, u"") << page;
        EXPECT_LE(decoded.width, 256);
        EXPECT_LE(decoded.height, 256);
        const Texture::SpriteTable table = Texture::decodeSpriteTable(
            reinterpret_cast<const uint8_t*>(record.data()), record.size(), page.u16string());
        EXPECT_EQ(table.imageWidth, decoded.width);
        EXPECT_EQ(table.imageHeight, decoded.height);
        for (const Texture::Frame& frame : table.frames) {
            Glyph glyph{frame.width, frame.height, {}};
            for (int32_t y = 0; y < frame.height; ++y)
                for (int32_t x = 0; x < frame.width; ++x)
                    glyph.pixels.push_back(decoded.pixels[size_t(frame.top + y) * size_t(decoded.width) + size_t(frame.left + x)]);
            glyphs.push_back(glyph);
        }
    }
}

bool isBlank(const Glyph& glyph)
{
    for (uint32_t pixel : glyph.pixels) {
        if (pixel >> 24)
            return false;
    }
    return true;
}

// Equal pictures, as far as the shorter one reaches: pages cut glyphs to
// their code page's tallest 8-bit glyph.
bool samePicture(const Glyph& a, const Glyph& b)
{
    if (a.width != b.width)
        return false;
    const size_t shared = size_t(a.width) * size_t(std::min(a.height, b.height));
    return std::equal(a.pixels.begin(), a.pixels.begin() + ptrdiff_t(shared), b.pixels.begin());
}

constexpr const char* kLatinCodePages[] = {"1250", "1251", "1252", "1253", "1255"};
constexpr const char* kCjkCodePages[] = {"Japanese", "Korean"};
constexpr const char* kFaces[] = {"font-tiny", "font-small", "font-small-outline", "font-medium", "font-large"};
// The faces whose cells start at a fixed height above their capitals, so that
// a glyph is the same picture whatever code page carries it.
constexpr const char* kFixedCellFaces[] = {"font-small", "font-small-outline", "font-medium", "font-large"};

class FontGeneratorTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        output = new TemporaryFolder;
        FontGenerator generator(FontGenerator::debianTypefaces("1252"));
        GlyphSet glyphSet{u"\u0131", u""};
        for (const char* codePage : kLatinCodePages) {
            const std::vector<char16_t> units = CodePointTable::builtIn(utf8ToWide(codePage))->units;
            generator.generate(output->path().string(), codePage, {units, units.size()});
            glyphSet.units.append(units.begin() + 128, units.end());
        }
        generator.generate(output->path().string(), "Korean", FontGenerator::tableForGlyphSet(glyphSet));

        // The CJK code pages as the build draws them, from the game's texts.
        cjkOutput = new TemporaryFolder;
        for (const char* codePage : kCjkCodePages) {
            const FontGenerator::Table table =
                FontGenerator::tableForGlyphSet(GlyphSet::ofTextRows(kBuiltInTextRows, utf8ToWide(codePage)));
            FontGenerator(FontGenerator::debianTypefaces(codePage))
                .generate(cjkOutput->path().string(), codePage, table);
        }
    }
    static void TearDownTestSuite()
    {
        delete output;
        delete cjkOutput;
    }

    static std::filesystem::path folderOf(const std::string& codePage)
    {
        return output->path() / "gfx" / "font" / codePage;
    }

    static std::filesystem::path cjkFolderOf(const std::string& codePage)
    {
        return cjkOutput->path() / "gfx" / "font" / codePage;
    }

    static std::vector<char16_t> tableFileOf(const std::filesystem::path& folder, const std::string& codePage)
    {
        const std::string bytes = readFileBytes(folder / (codePage + ".codepointLUT.bin"));
        std::u16string fault;
        const CodePointTable table =
            CodePointTable::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), fault);
        EXPECT_EQ(fault, u"");
        return table.units;
    }

    static std::vector<char16_t> koreanTable() { return tableFileOf(folderOf("Korean"), "Korean"); }

    // A face's glyphs in code-index order: its pages, then its extra pages.
    static std::vector<Glyph> glyphsOfFace(const std::filesystem::path& folder, const std::string& face)
    {
        std::vector<Glyph> glyphs = readGlyphs(folder, face);
        const std::vector<Glyph> extra = readGlyphs(folder, "extra-" + face);
        glyphs.insert(glyphs.end(), extra.begin(), extra.end());
        return glyphs;
    }

    static inline TemporaryFolder* output = nullptr;
    static inline TemporaryFolder* cjkOutput = nullptr;
};

}  // namespace

TEST_F(FontGeneratorTest, ATableFileListsASCIIThenEightBitThenTinyFaceThenOtherUnitsInOrder)
{
    const FontGenerator::Table table =
        FontGenerator::tableForGlyphSet({u"\u4E00b\u00E9\u3042\u4E00A\u30A2\u00A9", u"\u30A2\u00E9b"});
    std::vector<char16_t> expected;
    for (char16_t unit = 0; unit < 128; ++unit)
        expected.push_back(unit);
    for (char16_t unit : {u'\u00A9', u'\u00E9', u'\u30A2', u'\u3042', u'\u4E00'})
        expected.push_back(unit);
    EXPECT_EQ(table.units, expected);
    // ASCII, the two 8-bit units and the tiny face's katakana.
    EXPECT_EQ(table.tinyFaceIndices, 131u);

    const std::vector<char16_t> korean = koreanTable();
    ASSERT_GT(korean.size(), 256u);
    EXPECT_TRUE(std::is_sorted(korean.begin() + 128, korean.end()));
    EXPECT_EQ(std::set<char16_t>(korean.begin(), korean.end()).size(), korean.size());
    // Latin code pages have no table file.
    EXPECT_FALSE(std::filesystem::exists(folderOf("1252") / "1252.codepointLUT.bin"));
}

// The built-in tables and a table file lead to the same glyph for a code unit:
// each code index of every Latin page holds the glyph that the table file's
// code page holds for the same unit.
TEST_F(FontGeneratorTest, EveryCodePageHoldsTheGlyphOfEachCodeIndexsUnit)
{
    const std::vector<char16_t> korean = koreanTable();
    std::map<char16_t, size_t> koreanIndex;
    for (size_t k = 0; k < korean.size(); ++k)
        koreanIndex[korean[k]] = k;
    for (const char* face : kFixedCellFaces) {
        std::vector<Glyph> koreanGlyphs = readGlyphs(folderOf("Korean"), face);
        const std::vector<Glyph> extra = readGlyphs(folderOf("Korean"), std::string("extra-") + face);
        ASSERT_EQ(koreanGlyphs.size(), 256u) << face;
        koreanGlyphs.insert(koreanGlyphs.end(), extra.begin(), extra.end());
        ASSERT_EQ(koreanGlyphs.size(), korean.size()) << face;
        for (const char* codePage : kLatinCodePages) {
            const std::vector<Glyph> glyphs = readGlyphs(folderOf(codePage), face);
            ASSERT_EQ(glyphs.size(), 256u) << face << " " << codePage;
            EXPECT_TRUE(readGlyphs(folderOf(codePage), std::string("extra-") + face).empty());
            const std::vector<char16_t> units = CodePointTable::builtIn(utf8ToWide(codePage))->units;
            for (size_t index = 0; index < 256; ++index) {
                if (index == 32)
                    continue;  // the space's place, passed over by the game
                const auto found = koreanIndex.find(units[index]);
                ASSERT_NE(found, koreanIndex.end());
                EXPECT_TRUE(samePicture(glyphs[index], koreanGlyphs[found->second]))
                    << face << " " << codePage << " index " << index;
            }
        }
    }
}

TEST_F(FontGeneratorTest, PagesCarryIconsTheDotlessBaseAndEmptyControls)
{
    // Every face, the tiny one too: the ship's speech bubble names the arrow
    // keys by their icons.
    for (const char* face : kFaces) {
        std::vector<Glyph> glyphs = readGlyphs(folderOf("1252"), face);
        ASSERT_EQ(glyphs.size(), 256u);
        // Thirteen icons, each its own picture.
        for (size_t icon = 1; icon <= 13; ++icon) {
            EXPECT_FALSE(isBlank(glyphs[icon])) << face << " icon " << icon;
            for (size_t other = 1; other < icon; ++other)
                EXPECT_FALSE(glyphs[icon].pixels == glyphs[other].pixels) << face << " icons " << other << " " << icon;
        }
        // The other control codes take no room.
        for (size_t control : {size_t(0), size_t(14), size_t(0x1E), size_t(0x1F)})
            EXPECT_EQ(glyphs[control].width, 0) << face << " " << control;
    }
    // U+007F carries the dotless i the accented i-letters stand on.
    const std::vector<char16_t> korean = koreanTable();
    const size_t dotlessInKorean = size_t(std::find(korean.begin(), korean.end(), u'\u0131') - korean.begin());
    for (const char* face : kFixedCellFaces) {
        const std::vector<Glyph> glyphs = readGlyphs(folderOf("1252"), face);
        ASSERT_EQ(glyphs.size(), 256u);
        std::vector<Glyph> koreanGlyphs = readGlyphs(folderOf("Korean"), face);
        const std::vector<Glyph> extra = readGlyphs(folderOf("Korean"), std::string("extra-") + face);
        koreanGlyphs.insert(koreanGlyphs.end(), extra.begin(), extra.end());
        ASSERT_LT(dotlessInKorean, koreanGlyphs.size());
        EXPECT_TRUE(samePicture(glyphs[0x7F], koreanGlyphs[dotlessInKorean])) << face;
    }
}

TEST_F(FontGeneratorTest, TinyFaceIsOnePage)
{
    for (const char* codePage : kLatinCodePages) {
        EXPECT_EQ(readGlyphs(folderOf(codePage), "font-tiny").size(), 256u) << codePage;
        EXPECT_FALSE(std::filesystem::exists(folderOf(codePage) / "font-tiny-2.tga")) << codePage;
    }
    EXPECT_FALSE(std::filesystem::exists(folderOf("Korean") / "extra-font-tiny-1.tga"));
}

// The game measures a face's height on its glyphs of code units 0 to 255 and
// asserts that no glyph beyond code index 255 is taller.
TEST_F(FontGeneratorTest, NoGlyphIsTallerThanTheTallestEightBitOne)
{
    struct Case {
        std::filesystem::path folder;
        std::vector<char16_t> units;
    };
    const Case cases[] = {
        {folderOf("1250"), CodePointTable::builtIn(u"1250")->units},
        {cjkFolderOf("Japanese"), tableFileOf(cjkFolderOf("Japanese"), "Japanese")},
        {cjkFolderOf("Korean"), tableFileOf(cjkFolderOf("Korean"), "Korean")},
    };
    for (const Case& c : cases) {
        for (const char* face : kFaces) {
            SCOPED_TRACE(c.folder.filename().string() + " " + face);
            const std::vector<Glyph> glyphs = glyphsOfFace(c.folder, face);
            ASSERT_GE(glyphs.size(), 256u);
            int32_t tallest = 0;
            for (size_t k = 0; k < glyphs.size(); ++k) {
                if (c.units[k] <= 0xFF)
                    tallest = std::max(tallest, glyphs[k].height);
            }
            EXPECT_GT(tallest, 0);
            for (size_t k = 0; k < glyphs.size(); ++k)
                EXPECT_LE(glyphs[k].height, tallest) << "code index " << k;
        }
    }
}

// Every face but the tiny one holds every code index of the CJK code pages;
// the tiny face's one page holds at least the units of the texts the game
// draws in it.
TEST_F(FontGeneratorTest, CjkFacesHoldTheirCodePagesGlyphSets)
{
    for (const char* codePage : kCjkCodePages) {
        SCOPED_TRACE(codePage);
        const std::vector<char16_t> units = tableFileOf(cjkFolderOf(codePage), codePage);
        const GlyphSet glyphSet = GlyphSet::ofTextRows(kBuiltInTextRows, utf8ToWide(codePage));
        for (char16_t unit : glyphSet.units)
            EXPECT_NE(std::find(units.begin(), units.end(), unit), units.end()) << std::hex << int(unit);
        for (const char* face : kFixedCellFaces) {
            const std::vector<Glyph> glyphs = glyphsOfFace(cjkFolderOf(codePage), face);
            ASSERT_EQ(glyphs.size(), units.size()) << face;
            // Every letter of the texts has ink; only the blank and the
            // control codes that are no icons have none.
            for (size_t index = 0; index < units.size(); ++index) {
                const char16_t unit = units[index];
                const bool bBlank = unit == u' ' || unit == 0 || (unit >= 0x0E && unit < 0x20);
                EXPECT_EQ(isBlank(glyphs[index]), bBlank) << face << " U+" << std::hex << int(unit);
            }
        }
        const std::vector<Glyph> tiny = readGlyphs(cjkFolderOf(codePage), "font-tiny");
        EXPECT_FALSE(std::filesystem::exists(cjkFolderOf(codePage) / "font-tiny-2.tga"));
        EXPECT_FALSE(std::filesystem::exists(cjkFolderOf(codePage) / "extra-font-tiny-1.tga"));
        const auto tinyEnd = units.begin() + ptrdiff_t(tiny.size());
        for (char16_t unit : glyphSet.tinyFaceUnits) {
            if (unit > u' ') {
                EXPECT_NE(std::find(units.begin(), tinyEnd, unit), tinyEnd) << std::hex << int(unit);
            }
        }
    }
}

// The tiny face's texts that one page cannot hold stop the fonts.
TEST_F(FontGeneratorTest, ATinyFaceTooSmallForItsTextsFails)
{
    GlyphSet glyphSet;
    for (char16_t unit = 0x4E00; unit < 0x4E00 + 700; ++unit)
        glyphSet.units += unit;
    glyphSet.tinyFaceUnits = glyphSet.units;
    TemporaryFolder folder;
    try {
        FontGenerator(FontGenerator::debianTypefaces("Japanese"))
            .generate(folder.path().string(), "Japanese", FontGenerator::tableForGlyphSet(glyphSet));
        ADD_FAILURE() << "the fonts were made";
    } catch (const std::runtime_error& failure) {
        EXPECT_TRUE(std::string(failure.what()).starts_with("font-tiny holds ")) << failure.what();
        EXPECT_TRUE(std::string(failure.what()).ends_with(" glyphs on its one page, needs 828")) << failure.what();
    }
}

TEST_F(FontGeneratorTest, TheSameCodePageDrawsTheSameBytes)
{
    struct Case {
        std::string codePage;
        std::filesystem::path folder;
        FontGenerator::Table table;
    };
    const std::vector<char16_t> latin = CodePointTable::builtIn(u"1252")->units;
    const Case cases[] = {
        {"1252", folderOf("1252"), {latin, latin.size()}},
        {"Japanese", cjkFolderOf("Japanese"),
         FontGenerator::tableForGlyphSet(GlyphSet::ofTextRows(kBuiltInTextRows, u"Japanese"))},
    };
    for (const Case& c : cases) {
        TemporaryFolder again;
        FontGenerator(FontGenerator::debianTypefaces(c.codePage)).generate(again.path().string(), c.codePage, c.table);
        const std::filesystem::path twins = again.path() / "gfx" / "font" / c.codePage;
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(c.folder)) {
            EXPECT_EQ(readFileBytes(entry.path()), readFileBytes(twins / entry.path().filename()))
                << entry.path().filename();
            ++files;
        }
        EXPECT_EQ(files, size_t(std::distance(std::filesystem::directory_iterator(twins),
                                              std::filesystem::directory_iterator())))
            << c.codePage;
    }
}
