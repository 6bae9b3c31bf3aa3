/*
 * Reads the text table's source files into a TextTableSource: first the key list, which fixes
 * every slot and fills a map from key to slot, then one file per language row, whose lines must
 * name the keyed slots in slot order. readRow depends on that map, and for rows other than English
 * it also needs the English row, because the whole-text marker \E copies the English text into a
 * slot. Each step returns false at the first fault and records it through fail as "file:line:
 * message". readFolder runs the steps in the order they require.
 */
#include "text/TextTableReader.h"

#include "core/Utf8.h"
#include "text/CodeUnitHex.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>

namespace {

// Both readKeys and readRow refuse a file that begins with these bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// In the key list, a line that is exactly "-" takes up a slot without a key; the slot is stored
// with an empty key.
constexpr std::string_view kNoKey = "-";
// Counts only when it is the whole text after the tab; inside a text, decodeEscape refuses \E.
constexpr std::string_view kCarriedInEnglish = "\\E";
constexpr size_t kLongestKey = 31;

struct SourceLine {
    int number;
    std::string_view text;
};

// Lines end at LF; a last line without one still counts.
std::vector<SourceLine> splitIntoLines(std::string_view content)
{
    std::vector<SourceLine> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        lines.push_back({static_cast<int>(lines.size()) + 1, content.substr(start, end - start)});
        start = end + 1;
    }
    return lines;
}

// The line reported for a fault found at the end of a file, one past its last line.
int lineAfterLast(const std::vector<SourceLine>& lines)
{
    return static_cast<int>(lines.size()) + 1;
}

bool isComment(std::string_view line)
{
    return !line.empty() && line.front() == '#';
}

bool isKey(std::string_view text)
{
    // This length rule also means "-" can never be a key.
    if (text.size() < 2 || text.size() > kLongestKey)
        return false;
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

std::optional<char16_t> parseHex4(std::u16string_view digits)
{
    if (digits.size() < 4)
        return std::nullopt;
    unsigned value = 0;
    for (char16_t c : digits.substr(0, 4)) {
        value <<= 4;
        if (c >= u'0' && c <= u'9')
            value |= c - u'0';
        else if (c >= u'a' && c <= u'f')
            value |= c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            value |= c - u'A' + 10;
        else
            return std::nullopt;
    }
    return static_cast<char16_t>(value);
}

// Texts keep one code unit per character, so a lone half of a surrogate pair is refused wherever
// it comes from.
bool isSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// A text's escapes resolved, or the reason it cannot be.
struct DecodedText {
    std::u16string text;
    std::string error;
};

DecodedText failedText(std::string error)
{
    return {std::u16string(), std::move(error)};
}

// One escape starting at the backslash at position i; advances i past it.
DecodedText decodeEscape(std::u16string_view raw, size_t& i)
{
    if (i + 1 >= raw.size())
        return failedText("malformed escape: a lone '\\' ends the text (write \\\\ for a backslash)");
    char16_t kind = raw[i + 1];
    if (kind == u'\\' || kind == u's') {
        i += 2;
        return {std::u16string(1, kind == u's' ? u' ' : u'\\'), {}};
    }
    if (kind == u'E')
        return failedText("malformed escape: \\E stands only as a whole text");
    if (kind != u'u')
        return failedText("malformed escape '\\" + wideToUtf8(raw.substr(i + 1, 1)) +
                          "': only \\\\, \\s, \\uXXXX and a whole-text \\E exist");
    std::optional<char16_t> unit = parseHex4(raw.substr(i + 2));
    if (!unit)
        return failedText("malformed escape: \\u takes exactly four hexadecimal digits");
    if (*unit == 0)
        return failedText("malformed escape: \\u0000 would end the text early");
    if (isSurrogate(*unit))
        return failedText("malformed escape: \\u" + codeUnitHex(*unit) + " is a surrogate; texts stay in the BMP");
    i += 6;
    return {std::u16string(1, *unit), {}};
}

// The text of a row line, escapes resolved. \E is handled by the caller.
DecodedText decodeText(std::string_view raw)
{
    // A blank at either end would be invisible in the file, so it must be written \s.
    if (!raw.empty() && (raw.front() == ' ' || raw.back() == ' '))
        return failedText("a blank at the start or end of a text is written \\s");
    std::u16string wide = utf8ToWide(raw);
    // Converting to UTF-16 and back must give the same bytes, otherwise the text is refused; this
    // is how invalid UTF-8 is caught.
    if (wideToUtf8(wide) != raw)
        return failedText("the text is not valid UTF-8 of the BMP");
    DecodedText decoded;
    for (size_t i = 0; i < wide.size();) {
        char16_t unit = wide[i];
        if (unit == u'\\') {
            DecodedText escape = decodeEscape(wide, i);
            if (!escape.error.empty())
                return escape;
            decoded.text += escape.text;
            continue;
        }
        if (unit < 0x20)
            return failedText("a raw control character in the text; write it as \\u" + codeUnitHex(unit));
        if (isSurrogate(unit))
            return failedText("the text holds a surrogate (U+" + codeUnitHex(unit) + "); texts stay in the BMP");
        decoded.text.push_back(unit);
        ++i;
    }
    return decoded;
}

// The key of a row line: what stands before its tab.
std::string_view keyOfLine(std::string_view line)
{
    // With no tab this is the whole line. It is used only to tell an out-of-order key from a
    // missing one.
    return line.substr(0, line.find('\t'));
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    // The file is opened in binary mode, so the bytes arrive unchanged for the byte-order-mark and
    // UTF-8 checks.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TextTableView TextTableSource::view() const
{
    TextTableView table;
    // The view holds the keys and texts only; the carriedInEnglish flags are not part of it.
    table.keys.assign(keys.begin(), keys.end());
    for (int row = 0; row < LANGUAGE_MAX; ++row)
        table.rows[row].assign(texts[row].begin(), texts[row].end());
    return table;
}

bool TextTableReader::fail(std::string_view fileName, int line, const std::string& message)
{
    firstError = std::string(fileName) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
    return false;
}

// Skips slots without a key and returns STRING_MAX when no keyed slot remains.
int32_t TextTableReader::nextKeyedSlot(int32_t slot) const
{
    while (slot < STRING_MAX && table.keys[slot].empty())
        ++slot;
    return slot;
}

bool TextTableReader::readKeys(std::string_view fileName, std::string_view content)
{
    // Clears the table and the key map so the reader can be used again; the rows are always
    // checked against the key list read most recently.
    table = TextTableSource();
    slotOfKey.clear();
    if (content.starts_with(kByteOrderMark))
        return fail(fileName, 1, "the file starts with a byte-order mark; save it as UTF-8 without one");
    std::vector<SourceLine> lines = splitIntoLines(content);
    for (const SourceLine& line : lines) {
        if (isComment(line.text))
            continue;
        // Comments take no slot. An empty line is neither a comment nor a key, so it fails the
        // isKey check below.
        auto slot = static_cast<int32_t>(table.keys.size());
        if (slot == STRING_MAX)
            return fail(fileName, line.number, "more than " + std::to_string(STRING_MAX) + " slots");
        if (line.text == kNoKey) {
            table.keys.emplace_back();
            continue;
        }
        if (!isKey(line.text))
            return fail(fileName, line.number,
                        "'" + std::string(line.text) +
                            "' is not a key: 2 to 31 of A-Z, 0-9 and _, or - for a slot without a key");
        // emplace keeps the first slot of a key, so a repeated key can report where it first
        // appeared.
        auto [known, added] = slotOfKey.emplace(std::string(line.text), slot);
        if (!added)
            return fail(fileName, line.number,
                        "duplicate key '" + known->first + "' (already slot " + std::to_string(known->second) + ")");
        table.keys.emplace_back(line.text);
    }
    if (table.keys.size() != static_cast<size_t>(STRING_MAX))
        return fail(fileName, lineAfterLast(lines),
                    "the list ends after " + std::to_string(table.keys.size()) + " of " +
                        std::to_string(STRING_MAX) + " slots");
    return true;
}

bool TextTableReader::readRow(LanguageRow row, std::string_view fileName, std::string_view content)
{
    // The map from key to slot must be complete before any row can be placed.
    if (table.keys.size() != static_cast<size_t>(STRING_MAX))
        return fail(fileName, 0, "the key list must be read before the rows");
    if (row != LANGUAGE_ENGLISH && table.texts[LANGUAGE_ENGLISH].empty())
        return fail(fileName, 0, "the English row must be read before the rows that carry its texts");
    if (content.starts_with(kByteOrderMark))
        return fail(fileName, 1, "the file starts with a byte-order mark; save it as UTF-8 without one");

    std::vector<std::u16string>& texts = table.texts[row];
    std::vector<bool>& carried = table.carriedInEnglish[row];
    // Every slot starts empty, so slots without a key end up with the empty text.
    texts.assign(STRING_MAX, std::u16string());
    carried.assign(STRING_MAX, false);

    std::vector<SourceLine> lines = splitIntoLines(content);
    // Every key in the file is collected first. If the expected key appears later in the file, the
    // line is out of order; otherwise that key is missing.
    std::unordered_set<std::string_view> keysInFile;
    for (const SourceLine& line : lines)
        keysInFile.insert(keyOfLine(line.text));
    std::vector<int> lineOfSlot(STRING_MAX, 0);

    // expected is the next keyed slot the file must name. For keys A, then a slot without a key,
    // then B, the walk expects slot 0, then slot 2.
    int32_t expected = nextKeyedSlot(0);
    for (const SourceLine& line : lines) {
        // Unlike the key list, a row file may contain empty lines.
        if (line.text.empty() || isComment(line.text))
            continue;
        size_t tab = line.text.find('\t');
        if (tab == std::string_view::npos)
            return fail(fileName, line.number, "expected a key, a tab and the text");
        std::string key(line.text.substr(0, tab));
        auto known = slotOfKey.find(key);
        if (known == slotOfKey.end())
            return fail(fileName, line.number, "unknown key '" + key + "'");
        int32_t slot = known->second;
        // Slots are filled in order, so a slot below expected has already been read, and
        // lineOfSlot gives the line where it was.
        if (slot < expected)
            return fail(fileName, line.number,
                        "duplicate key '" + key + "' (first on line " + std::to_string(lineOfSlot[slot]) + ")");
        if (slot > expected) {
            const std::string& skipped = table.keys[expected];
            if (keysInFile.contains(skipped))
                return fail(fileName, line.number,
                            "key '" + key + "' is out of order: '" + skipped + "' comes before it");
            return fail(fileName, line.number, "missing key '" + skipped + "' (expected before '" + key + "')");
        }
        std::string_view raw = line.text.substr(tab + 1);
        if (raw == kCarriedInEnglish) {
            if (row == LANGUAGE_ENGLISH)
                return fail(fileName, line.number, "\\E carries the English text; the English row has its own");
            texts[slot] = table.texts[LANGUAGE_ENGLISH][slot];
            carried[slot] = true;
        } else {
            DecodedText decoded = decodeText(raw);
            if (!decoded.error.empty())
                return fail(fileName, line.number, decoded.error);
            texts[slot] = std::move(decoded.text);
        }
        lineOfSlot[slot] = line.number;
        expected = nextKeyedSlot(slot + 1);
    }
    // The file ended while keyed slots were still unread.
    if (expected < STRING_MAX)
        return fail(fileName, lineAfterLast(lines), "missing key '" + table.keys[expected] + "' (the file ends before it)");
    return true;
}

bool TextTableReader::readFolder(const std::string& folder)
{
    std::string keysPath = folder + "/keys.txt";
    std::optional<std::string> keys = readWholeFile(keysPath);
    if (!keys)
        return fail(keysPath, 0, "cannot read the file");
    if (!readKeys(keysPath, *keys))
        return false;
    // Rows are read in LanguageRow order, so English comes first, as readRow requires.
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        std::string rowPath = folder + "/" + std::string(kLanguageCodes[row]) + ".txt";
        std::optional<std::string> texts = readWholeFile(rowPath);
        if (!texts)
            return fail(rowPath, 0, "cannot read the file");
        if (!readRow(static_cast<LanguageRow>(row), rowPath, *texts))
            return false;
    }
    return true;
}
