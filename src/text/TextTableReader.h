#pragma once
// Reads the source files of the text table (data/text/, described in its
// FORMAT.md): the key list, then one file per row. Reading stops at the first
// fault with "file:line: message", the form compilers use, so that an editor
// jumps straight to the line. Only the build tool and the table's tests read
// these files; the game itself has the texts compiled in.

#include "text/TextTableLayout.h"
#include "text/TextTableRules.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The table as its source files give it.
struct TextTableSource {
    // The key of every slot, empty for a slot without a key.
    std::vector<std::string> keys;
    // Per row, the text of every slot. A text carried in English is the English
    // text itself; a slot without a key holds the empty text.
    std::array<std::vector<std::u16string>, LANGUAGE_MAX> texts;
    // Per row, the slots whose text is carried in English (the marker \E).
    std::array<std::vector<bool>, LANGUAGE_MAX> carriedInEnglish;

    // The table for the text rules; it refers to this source.
    TextTableView view() const;
};

class TextTableReader {
public:
    // Each step returns false at the first fault and leaves error() set.
    bool readKeys(std::string_view fileName, std::string_view content);
    // After the key list; the English row before any row that carries its texts.
    bool readRow(LanguageRow row, std::string_view fileName, std::string_view content);
    // keys.txt and the eight rows, <code>.txt, from one folder.
    bool readFolder(const std::string& folder);

    const TextTableSource& source() const { return table; }
    // "file:line: message" (or "file: message" for the file as a whole).
    const std::string& error() const { return firstError; }

private:
    bool fail(std::string_view fileName, int line, const std::string& message);
    int32_t nextKeyedSlot(int32_t slot) const;

    TextTableSource table;
    std::unordered_map<std::string, int32_t> slotOfKey;
    std::string firstError;
};
