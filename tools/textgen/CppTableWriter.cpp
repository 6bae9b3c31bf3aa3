/*
 * Builds the generated C++ as strings. The header gets one enumerator per keyed slot. The source
 * pools every distinct text once, then writes each language row as an array of pointers at offsets
 * into that pool, then the table of rows and the key names. Rows refer to the pool only by offset,
 * so the pool has to be built from the same table before any row is written.
 */
#include "CppTableWriter.h"

#include "text/CodeUnitHex.h"

#include <map>

namespace {

constexpr std::string_view kEnumeratorPrefix = "STR_";

// The row arrays' names in the generated source.
constexpr std::array<std::string_view, LANGUAGE_MAX> kRowNames = {
    "kEnglishRow", "kFrenchRow", "kGermanRow", "kItalianRow",
    "kSpanishRow", "kJapaneseRow", "kKoreanRow", "kPolishRow",
};

// Only three octal digits are kept, enough for values up to 0777. The control codes passed in stop
// at 0x9F (0237), so they fit: 0x0A, for example, becomes \012.
std::string octalEscape(unsigned value)
{
    // Always three digits, so a following digit cannot join the escape.
    return {'\\', static_cast<char>('0' + ((value >> 6) & 7)), static_cast<char>('0' + ((value >> 3) & 7)),
            static_cast<char>('0' + (value & 7))};
}

// The body of a u"" literal for a text and its terminating zero. Printable
// ASCII stays as it is; control codes become octal escapes and everything else
// a universal character name, so the generated file is plain ASCII.
std::string literalBody(std::u16string_view text)
{
    std::string body;
    for (char16_t unit : text) {
        // Quote and backslash are tested first because both lie in the printable range and would
        // otherwise be copied bare, ending or breaking the literal.
        if (unit == u'"' || unit == u'\\')
            body += {'\\', static_cast<char>(unit)};
        else if (unit >= 0x20 && unit <= 0x7E)
            body += static_cast<char>(unit);
        else if (unit < 0xA0)
            body += octalEscape(unit);
        else
            body += "\\u" + codeUnitHex(unit);
    }
    // Each entry carries its own zero unit, which is what TextPool counts with its +1, so the
    // offsets match the concatenated array.
    return body + octalEscape(0);
}

std::string keyComment(std::string_view key)
{
    return key.empty() ? "(no key)" : std::string(key);
}

// Every distinct text once, in the order of first use, with its offset in the pool.
class TextPool {
public:
    explicit TextPool(const TextTableSource& table)
    {
        // Rows are scanned in order, so a text shared by several rows is labelled with the key of
        // its first use, and row 0 comes before the others.
        for (int row = 0; row < LANGUAGE_MAX; ++row) {
            for (int32_t slot = 0; slot < STRING_MAX; ++slot)
                add(table.texts[row][slot], table.keys[slot]);
        }
    }

    // at() throws for a text that was never pooled. The constructor adds every text of the table,
    // so rows written from that same table always find theirs.
    size_t offsetOf(const std::u16string& text) const { return offsets.at(text); }

    std::string definition() const
    {
        std::string code = "// Every distinct text of the table once, each ending in a zero unit.\n"
                           "constexpr char16_t kPool[] =\n";
        // The adjacent literals join into one array, so each entry starts right after the previous
        // entry's zero.
        for (const Entry& entry : entries)
            code += "    u\"" + literalBody(entry.text) + "\"  // " + keyComment(entry.firstKey) + "\n";
        return code + "    ;\n";
    }

private:
    struct Entry {
        std::u16string text;
        std::string_view firstKey;
    };

    void add(const std::u16string& text, std::string_view key)
    {
        // A duplicate leaves the map unchanged and reuses the first offset. For "Hi" then "Yes"
        // the offsets are 0 and 3, and a later "Hi" points at 0 again.
        if (offsets.emplace(text, size).second) {
            entries.push_back({text, key});
            size += text.size() + 1;
        }
    }

    std::map<std::u16string, size_t> offsets;
    std::vector<Entry> entries;
    size_t size = 0;
};

std::string rowDefinition(const TextTableSource& table, const TextPool& pool, int row)
{
    std::string code = "constinit const TextRow " + std::string(kRowNames[row]) + " = {\n";
    for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
        code += "    kPool + " + std::to_string(pool.offsetOf(table.texts[row][slot])) + ",  // " +
                keyComment(table.keys[slot]) + "\n";
    }
    return code + "};\n\n";
}

std::string keysDefinition(const TextTableSource& table)
{
    std::string code = "constinit const std::array<std::string_view, STRING_MAX> kStringKeys = {\n";
    // Every slot's key is written, empty ones included, so an index into kStringKeys is a slot
    // number.
    for (const std::string& key : table.keys)
        code += "    \"" + key + "\",\n";
    return code + "};\n";
}

std::string rowsDefinition()
{
    std::string code = "constinit const TextRows kBuiltInTextRows = {\n";
    for (std::string_view name : kRowNames)
        code += "    &" + std::string(name) + ",\n";
    return code + "};\n";
}

}  // namespace

std::string writeStringIdHeader(const TextTableSource& table)
{
    std::string code = "// Made by textgen from data/text/keys.txt; edit the key list, not this file.\n"
                       "#pragma once\n\n"
                       "#include \"text/TextTableLayout.h\"\n\n"
                       "#include <cstdint>\n\n"
                       "// The slot of every keyed text, named STR_ and its key. Slots without a key\n"
                       "// keep their place in the numbering but have no name.\n"
                       "enum StringId : int32_t {\n";
    for (int32_t slot = 0; slot < STRING_MAX; ++slot) {
        // Keyless slots are skipped, but each enumerator states its slot explicitly, so the names
        // after a gap keep their values.
        if (!table.keys[slot].empty())
            code += "    " + std::string(kEnumeratorPrefix) + table.keys[slot] + " = " + std::to_string(slot) + ",\n";
    }
    return code + "};\n";
}

std::string writeTextTablesSource(const TextTableSource& table)
{
    TextPool pool(table);
    std::string code = "// Made by textgen from data/text/; edit the text files, not this file.\n"
                       "#include \"text/TextTables.h\"\n\n"
                       "namespace {\n\n" +
                       pool.definition() + "\n";
    // The rows stay inside the anonymous namespace with the pool; rowsDefinition then refers to
    // them by name, in kRowNames order.
    for (int row = 0; row < LANGUAGE_MAX; ++row)
        code += rowDefinition(table, pool, row);
    return code + "}  // namespace\n\n" + rowsDefinition() + "\n" + keysDefinition(table);
}
