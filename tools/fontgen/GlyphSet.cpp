/*
 * Collects the code units a code page's fonts must draw: every row whose code-page slot equals the
 * name gives all its slots' texts to units, and the texts of tiny-face keys to tinyFaceUnits as
 * well. Japanese then gets the kana blocks appended whole.
 */
#include "GlyphSet.h"

#include "text/TextTableRules.h"

namespace {

struct UnitRange {
    char16_t first;
    char16_t last;
};

// Hiragana and katakana with their iteration, voicing and prolonged-sound
// marks; not the two combining voicing marks, which the fonts cannot place.
constexpr UnitRange kKanaBlocks[] = {{0x3041, 0x3096}, {0x309B, 0x309F}, {0x30A0, 0x30FF}};

constexpr std::u16string_view kJapanese = u"Japanese";

// The slot's key decides whether its text is drawn in the tiny face.
bool isTinyFaceText(std::string_view key)
{
    return isCutsceneSpeechBubble(key) || isShipSpeechBubble(key) || key.starts_with("BONUSNAME");
}

}  // namespace

GlyphSet GlyphSet::ofTextRows(const TextRows& rows, std::u16string_view codePageName)
{
    GlyphSet set;
    for (const TextRow* row : rows) {
        if ((*row)[STR_LANGUAGECODEPAGE] != codePageName)
            continue;
        for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
            const std::u16string_view text = (*row)[slot];
            set.units += text;
            if (isTinyFaceText(kStringKeys[size_t(slot)]))
                set.tinyFaceUnits += text;
        }
    }
    // The kana go into units only, not into the tiny face's list.
    if (codePageName == kJapanese) {
        for (const UnitRange& block : kKanaBlocks) {
            for (char16_t unit = block.first; unit <= block.last; ++unit)
                set.units += unit;
        }
    }
    return set;
}
