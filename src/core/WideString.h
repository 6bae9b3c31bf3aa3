#pragma once
// Small edits of 16-bit texts. Nothing here looks at the locale: upper case and
// blanks are the ASCII ones, numbers use the "C" rules.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every occurrence of the pattern, from left to right, replaced once; inserted
// replacements are not searched again. An empty pattern leaves the text as it is.
std::u16string replaceAll(std::u16string_view text, std::u16string_view pattern,
                          std::u16string_view replacement);

// Only 'a' to 'z' change; every other unit stays.
void toUpperCase(std::u16string& text);

// Cuts space, tab, CR and LF from both ends.
void trimWhitespace(std::u16string& text);

// A unit that must not reach a screen or a log from a stranger's text: a C0
// or C1 control character, DEL, a line or paragraph separator (U+2028,
// U+2029), a mark that turns the direction of the text around it
// (embeddings, overrides, isolates and the invisible marks), or a format
// character that shows nothing or changes how the text around it shows
// (zero-width spaces and joiners, the soft hyphen, the combining grapheme
// joiner, the Mongolian vowel separator, the word joiner and invisible
// operators, the byte order mark, the annotation characters).
bool isControlOrFormatCharacter(char16_t unit);

// What a peer sent (a name, a chat line) made harmless where it enters the
// game: without those units, without a surrogate that is not half of a
// pair, and without a combining mark that has no letter to stand on (one at
// the start, one after a unit taken out, a third on the same letter), so no
// text can pass for another by what does not show, nor draw over its
// neighbours. Cleaning the result again changes nothing.
std::u16string withoutControls(std::u16string_view text);

// The text with each unit that isControlOrFormatCharacter names, but the
// tab, written out as "\xNN" or "\uNNNN": one line, whatever the text holds,
// that still says what it held.
std::u16string withControlsWrittenOut(std::u16string_view text);

// The part after the last '\' or '/'; the whole path when it has neither.
std::u16string extractFileName(std::u16string_view path);

// Lines end at LF, less one CR right before it. Empty lines are kept, but text
// ending in LF gives no empty last line, and an empty text gives no line.
std::vector<std::u16string> splitLines(std::u16string_view text);

// The number the text starts with, after leading blanks, as scanf's "%lf" reads
// it; trailing text is ignored. 0 when the text does not start with a number.
double parseDouble(std::u16string_view text);

// "YYYY-MM-DD HH.MM.SS" in UTC for seconds since 1970; empty when the time is
// beyond what the calendar functions can break down.
std::u16string formatTimestamp(int64_t secondsSince1970);
