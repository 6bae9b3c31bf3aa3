#pragma once
// The rules every row of the text table keeps, so that code can use any row's
// texts alike: which slots are empty, the language facts at the top of each row,
// the conversions of the texts that code formats (and no stray '%' elsewhere),
// the line breaks the narrator and the speech bubbles have room for, the icon
// code points the fonts draw, the key labels, no colour-markup brace, and only
// characters the row's fonts can draw. textgen --check and the table's tests
// run these same rules, the tests over the table compiled into the game.

#include "text/TextTableLayout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A table to check: the key of every slot ("" for a slot without a key) and,
// per row, the text of every slot.
struct TextTableView {
    std::vector<std::string_view> keys;
    std::array<std::vector<std::u16string_view>, LANGUAGE_MAX> rows;
};

struct TextRuleFailure {
    LanguageRow row;
    // The slot the failure is about; -1 when a key the rules name is missing.
    int32_t slot;
    std::string message;
};

// Every failure, in row order and within a row in slot order; an empty list
// when the table keeps every rule. A row without a text for every key is the
// only failure reported, since no rule can read it.
std::vector<TextRuleFailure> checkTextTable(const TextTableView& table);

// "fr QUIT (slot 456): <message>", for reports.
std::string describeFailure(const TextTableView& table, const TextRuleFailure& failure);

// Whether a cut-scene shows the text of this key in a speech bubble (drawn in
// the tiny face) rather than through the narrator.
bool isCutsceneSpeechBubble(std::string_view key);

// Whether a cut-scene narrates the text of this key on its messenger lines
// (drawn in the large face, one line per piece between '|').
bool isCutsceneNarration(std::string_view key);

// Whether the player's ship says the text of this key in its speech bubble
// (drawn in the tiny face, laid out as the cut-scenes' bubbles are).
bool isShipSpeechBubble(std::string_view key);
