// The texts of every row measured with the font pages the build makes, the
// way the game measures them: a narrated line must fit the screen's width in
// the large face, and every word of a speech bubble the bubble's text width in
// the tiny face (a bubble breaks lines only at spaces and '|', so a longer
// word runs out of its frame). A failure names the row, the key, the line or
// word and its width, for the translator to shorten.

#include "media/FontQuad.h"

#include "core/DataFolder.h"
#include "core/FormatString.h"
#include "core/Utf8.h"
#include "media/KivGraphics.h"
#include "media/Texture.h"

#include "support/FontFixture.h"
#include "text/TextTableRules.h"
#include "text/TextTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A speech bubble lays its text out to a third of the design width less its
// frame's margins.
constexpr int32_t kBubbleMargins = 20;

// Which texts a rule measures, in which face, against how much room.
struct FitRule {
    const char* faceFile;
    // What a report calls a piece.
    const char* pieceName;
    bool (*bShows)(std::string_view key);
    // What the game breaks the text at; every piece between them must fit.
    std::u16string_view separators;
    bool bSkipEmptyPieces;
    int32_t (*room)(const KivGraphics& graphics);
    // The width the game gives a piece in the face.
    float (*measure)(FontQuad& font, std::u16string_view piece);
};

const GameFace& gameFace(std::string_view fileName)
{
    return *std::find_if(std::begin(kGameFaces), std::end(kGameFaces),
                         [&](const GameFace& face) { return fileName == face.fileName; });
}

// A text as the game shows it: the steering tip names the first player's
// keys, by default the arrow keys, whose labels are icons.
std::u16string shownText(const TextRow& texts, int32_t slot)
{
    if (slot == STR_TIPFLYAROUND) {
        return formatString(texts[slot], std::u16string(texts[STR_DIK_UP]), std::u16string(texts[STR_DIK_DOWN]),
                            std::u16string(texts[STR_DIK_LEFT]), std::u16string(texts[STR_DIK_RIGHT]));
    }
    return texts[slot];
}

std::vector<std::u16string_view> piecesOf(std::u16string_view text, std::u16string_view separators,
                                          bool bSkipEmptyPieces)
{
    std::vector<std::u16string_view> pieces;
    for (;;) {
        const size_t end = text.find_first_of(separators);
        if (!bSkipEmptyPieces || end != 0)
            pieces.push_back(text.substr(0, end));
        if (end == std::u16string_view::npos)
            return pieces;
        text.remove_prefix(end + 1);
    }
}

// Every piece of the rule's texts, in every row, wider than its room: one line
// per piece, "<row> <key> <piece name> <n> "<piece>": <width> px, room <room> px".
std::string piecesTooWide(const FitRule& rule)
{
    std::string tooWide;
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        const TextRow& texts = *kBuiltInTextRows[size_t(row)];
        const std::u16string codePage = texts[STR_LANGUAGECODEPAGE];
        SCOPED_TRACE(std::string(kLanguageCodes[size_t(row)]) + " " + wideToUtf8(codePage));
        FontFixture fixture(codePage.c_str(), texts[STR_LANGUAGECOMPOSITECHARS]);
        fixture.files.bUseWad = true;
        fixture.files.useWad(getProgramFolder() + u"QZ7.dat." + codePage);
        std::vector<Texture*> pages;
        const std::unique_ptr<FontQuad> font = loadGameFont(gameFace(rule.faceFile), codePage, fixture.pages, pages);
        EXPECT_FALSE(pages.empty()) << rule.faceFile << " has no pages in the archive";
        const int32_t room = rule.room(*fixture.test.graphics);
        for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
            if (!rule.bShows(kStringKeys[size_t(slot)]))
                continue;
            const std::u16string text = shownText(texts, slot);
            const std::vector<std::u16string_view> pieces = piecesOf(text, rule.separators, rule.bSkipEmptyPieces);
            for (size_t k = 0; k < pieces.size(); ++k) {
                const float width = rule.measure(*font, pieces[k]);
                if (width > float(room)) {
                    tooWide += std::string(kLanguageCodes[size_t(row)]) + " " + std::string(kStringKeys[size_t(slot)]) +
                               " " + rule.pieceName + " " + std::to_string(k + 1) + " \"" + wideToUtf8(pieces[k]) +
                               "\": " + std::to_string(int32_t(width)) + " px, room " + std::to_string(room) + " px\n";
                }
            }
        }
    }
    return tooWide;
}

}  // namespace

// The narrator shows each piece between '|' on its own messenger line,
// centred on the screen, letter by letter in the large face.
TEST(FontQuadTextFitTest, EveryNarratedLineFitsTheScreenWidthInTheLargeFace)
{
    const FitRule narration{
        "font-large",
        "line",
        isCutsceneNarration,
        u"|",
        false,
        [](const KivGraphics& graphics) { return graphics.designWidth; },
        [](FontQuad& font, std::u16string_view line) { return font.measureText(line, false).x; },
    };
    EXPECT_EQ(piecesTooWide(narration), "") << "narrated lines wider than the screen";
}

// A speech bubble, of a cut-scene or of the player's ship, lays its text out in
// the tiny face; a line ends at '|' or at the last space that keeps it within
// the width, and a word wider than that stays whole.
TEST(FontQuadTextFitTest, EverySpeechBubbleWordFitsTheBubbleInTheTinyFace)
{
    const FitRule bubbles{
        "font-tiny",
        "word",
        [](std::string_view key) { return isCutsceneSpeechBubble(key) || isShipSpeechBubble(key); },
        u" |",
        true,
        [](const KivGraphics& graphics) { return graphics.designWidth / 3 - kBubbleMargins; },
        [](FontQuad& font, std::u16string_view word) { return font.measureLinesScaled(word).x; },
    };
    EXPECT_EQ(piecesTooWide(bubbles), "") << "speech-bubble words wider than the bubble";
}
