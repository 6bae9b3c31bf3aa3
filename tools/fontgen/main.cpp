// fontgen: draws the game's bitmap fonts for one code page.
//
//   fontgen OUTPUT CODEPAGE
//
// CODEPAGE is a language's code-page text: "1250", "1251", "1252", "1253" or
// "1255", whose tables are built in, or "Japanese" or "Korean", whose table is
// made from the glyph set of the game's texts in the rows of that code page
// and written beside the pages. The faces come from Debian's DejaVu Sans, or
// Noto Sans CJK for Japanese and Korean. The files land in
// OUTPUT/gfx/font/CODEPAGE/.
#include "FontGenerator.h"
#include "GlyphSet.h"
#include "core/Utf8.h"
#include "media/CodePointTable.h"
#include "text/TextTables.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

FontGenerator::Table tableOf(const std::string& codePage)
{
    const std::u16string name = utf8ToWide(codePage);
    if (std::optional<CodePointTable> builtIn = CodePointTable::builtIn(name))
        return {builtIn->units, builtIn->units.size()};
    if (!CodePointTable::usesTableFile(name))
        throw std::runtime_error("no code page " + codePage);
    return FontGenerator::tableForGlyphSet(GlyphSet::ofTextRows(kBuiltInTextRows, name));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen OUTPUT CODEPAGE\n");
        return 2;
    }
    try {
        const std::string codePage(argv[2]);
        FontGenerator(FontGenerator::debianTypefaces(codePage)).generate(argv[1], codePage, tableOf(codePage));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "fontgen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
