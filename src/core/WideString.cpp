#include "core/WideString.h"

#include "core/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <utility>

namespace {

constexpr std::u16string_view kBlanks = u" \t\r\n";

// Marks that sit on any letter: the combining diacritical marks with their
// extension and supplement, those for symbols, the half marks and the
// Cyrillic ones (with the enclosing signs U+0488 and U+0489). The marks of a
// particular script (Hebrew points, Arabic vowels and the like) are that
// script's spelling and are left to it.
constexpr std::pair<char16_t, char16_t> kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F},
};

// Two marks on one letter spell every language written with combining marks
// (a Vietnamese vowel carries its own mark and a tone); a third is a tower
// drawn over the lines around it.
constexpr int kMostMarksOnALetter = 2;

bool isCombiningMark(char16_t unit)
{
    return std::any_of(std::begin(kCombiningMarks), std::end(kCombiningMarks),
                       [unit](const auto& range) { return unit >= range.first && unit <= range.second; });
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string replaceAll(std::u16string_view text, std::u16string_view pattern,
                          std::u16string_view replacement)
{
    if (pattern.empty())
        return std::u16string(text);
    std::u16string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t hit = text.find(pattern); hit != std::u16string_view::npos; hit = text.find(pattern, start)) {
        result.append(text.substr(start, hit - start));
        result.append(replacement);
        start = hit + pattern.size();
    }
    result.append(text.substr(start));
    return result;
}

void toUpperCase(std::u16string& text)
{
    for (char16_t& unit : text) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
}

void trimWhitespace(std::u16string& text)
{
    size_t last = text.find_last_not_of(kBlanks);
    if (last == std::u16string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(kBlanks));
}

bool isControlOrFormatCharacter(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x00AD || unit == 0x034F || unit == 0x061C ||
           unit == 0x180E || (unit >= 0x200B && unit <= 0x200F) || unit == 0x2028 || unit == 0x2029 ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2060 && unit <= 0x2064) ||
           (unit >= 0x2066 && unit <= 0x206F) || unit == 0xFEFF || (unit >= 0xFFF9 && unit <= 0xFFFB);
}

std::u16string withoutControls(std::u16string_view text)
{
    std::u16string kept;
    kept.reserve(text.size());
    // -1 while there is no letter to stand on: at the start and after a unit
    // taken out, so that no mark lands on a letter it was not sent on.
    int marksOnLetter = -1;
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            kept.append(text.substr(at, 2));
            ++at;
            marksOnLetter = 0;
        } else if (isControlOrFormatCharacter(unit) || isHighSurrogate(unit) || isLowSurrogate(unit)) {
            marksOnLetter = -1;
        } else if (!isCombiningMark(unit)) {
            kept += unit;
            marksOnLetter = 0;
        } else if (marksOnLetter >= 0 && marksOnLetter < kMostMarksOnALetter) {
            kept += unit;
            ++marksOnLetter;
        } else {
            marksOnLetter = -1;
        }
    }
    return kept;
}

std::u16string withControlsWrittenOut(std::u16string_view text)
{
    static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
    std::u16string written;
    written.reserve(text.size());
    for (char16_t unit : text) {
        if (unit == u'\t' || !isControlOrFormatCharacter(unit)) {
            written += unit;
            continue;
        }
        const int digits = unit <= 0xFF ? 2 : 4;
        written += digits == 2 ? u"\\x" : u"\\u";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            written += kHexDigits[(unit >> shift) & 0xF];
    }
    return written;
}

std::u16string extractFileName(std::u16string_view path)
{
    size_t separator = path.find_last_of(u"\\/");
    if (separator == std::u16string_view::npos)
        return std::u16string(path);
    return std::u16string(path.substr(separator + 1));
}

std::vector<std::u16string> splitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t lineFeed = text.find(u'\n'); lineFeed != std::u16string_view::npos;
         lineFeed = text.find(u'\n', start)) {
        std::u16string_view line = text.substr(start, lineFeed - start);
        if (line.ends_with(u'\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = lineFeed + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

double parseDouble(std::u16string_view text)
{
    // A number is ASCII, so the scan can stop at the first unit that is not.
    std::string ascii;
    for (char16_t unit : text) {
        if (unit == 0 || unit >= 0x80)
            break;
        ascii.push_back(static_cast<char>(unit));
    }
    double value = 0;
    if (std::sscanf(ascii.c_str(), "%lf", &value) != 1)
        return 0;
    return value;
}

std::u16string formatTimestamp(int64_t secondsSince1970)
{
    std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm brokenDown{};
    if (static_cast<int64_t>(time) != secondsSince1970 || !gmtime_r(&time, &brokenDown))
        return std::u16string();
    char text[256];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &brokenDown);
    return utf8ToWide(std::string_view(text, length));
}
