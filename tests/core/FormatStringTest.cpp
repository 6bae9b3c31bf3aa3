/*
 * Checks formatString, a printf-style formatter over UTF-16 text that checks each conversion
 * against the C++ type of its argument, together with vformatString and formatInto. Number cases
 * carry the same conversion in a form snprintf reads, and each expected text is first checked
 * against the C library. A conversion that does not fit its argument, a malformed format, too few
 * arguments or output beyond kMaxFormattedUnits all yield kFailure as the whole result.
 */
#include "core/FormatString.h"

#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// The whole result of any failed formatting; no partial text comes back with it.
const std::u16string kFailure = u"<XXX>";

// One number through one conversion: what we expect, literally, and the same
// conversion spelled the way the C library reads it, which must agree.
template <class Value>
struct NumberCase {
    const char* format;
    // This differs from format where formatString accepts a length modifier the C library would
    // apply to another type. formatString goes by the argument's type, so "%I64d" is spelled "%"
    // PRId64 for C.
    const char* cFormat;
    Value value;
    const char* expected;
};

template <class Value>
std::string cLibraryText(const char* cFormat, Value value)
{
    // A null buffer with zero size only measures. The second call's size + 1 lets snprintf write
    // its terminator over the string's own closing null.
    int length = std::snprintf(nullptr, 0, cFormat, value);
    std::string text(length, '\0');
    std::snprintf(text.data(), text.size() + 1, cFormat, value);
    return text;
}

template <class Value>
void expectNumbers(const std::vector<NumberCase<Value>>& cases)
{
    for (const NumberCase<Value>& c : cases) {
        SCOPED_TRACE(c.format);
        // This checks the expectation itself against the C library before formatString is tested.
        EXPECT_EQ(cLibraryText(c.cFormat, c.value), c.expected);
        EXPECT_EQ(formatString(utf8ToWide(c.format), c.value), utf8ToWide(c.expected));
    }
}

// A formatted text and the text it must be.
struct TextCase {
    std::u16string formatted;
    std::u16string expected;
};

void expectTexts(const std::vector<TextCase>& cases)
{
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].formatted, cases[i].expected);
    }
}

enum class Team : uint8_t { Red = 1, Blue = 200 };
enum Signal : int { kSignalLost = -3 };

}  // namespace

TEST(FormatStringTest, IntLikeTheCLibrary)
{
    // "%.0d" of 0 prints nothing. In "%-05d" the minus beats the zero, and in "%+ d" the plus
    // beats the space. Modifiers such as l, I32 and z are accepted, and the int is still printed
    // as an int.
    expectNumbers<int>({
        {"%d", "%d", 0, "0"},
        {"%d", "%d", -42, "-42"},
        {"%i", "%i", INT_MIN, "-2147483648"},
        {"%d", "%d", INT_MAX, "2147483647"},
        {"Score: %d", "Score: %d", 123456, "Score: 123456"},
        {"%02d", "%02d", 5, "05"},
        {"%5d", "%5d", 42, "   42"},
        {"%-5d|", "%-5d|", 42, "42   |"},
        {"%05d", "%05d", -42, "-0042"},
        {"%-05d|", "%-05d|", 42, "42   |"},
        {"%+d", "%+d", 7, "+7"},
        {"% d", "% d", 7, " 7"},
        {"%+ d", "%+ d", 7, "+7"},
        {"%.3d", "%.3d", 7, "007"},
        {"%8.3d", "%8.3d", -7, "    -007"},
        {"%.0d", "%.0d", 0, ""},
        {"%08x", "%08x", 0xBEEF, "0000beef"},
        {"%x", "%x", -1, "ffffffff"},
        {"%X", "%X", 0xABCDEF, "ABCDEF"},
        {"%#x", "%#x", 255, "0xff"},
        {"%#010X", "%#010X", 255, "0X000000FF"},
        {"%o", "%o", 8, "10"},
        {"%#o", "%#o", 8, "010"},
        {"%u", "%u", -1, "4294967295"},
        {"%ld", "%d", -5, "-5"},
        {"%I32d", "%d", -5, "-5"},
        {"%zd", "%d", 12, "12"},
    });
}

TEST(FormatStringTest, SixtyFourBitIntegersPrintWhole)
{
    // The argument's type sets the width, so "%d" prints all of 5000000000, and UINT64_MAX under
    // "%d" reads as -1.
    expectNumbers<int64_t>({
        {"%I64d", "%" PRId64, INT64_MIN, "-9223372036854775808"},
        {"%lld", "%" PRId64, 1234567890123, "1234567890123"},
        {"%d", "%" PRId64, 5000000000, "5000000000"},
        {"%x", "%" PRIx64, -1, "ffffffffffffffff"},
        {"%08I64x", "%08" PRIx64, 0x1234, "00001234"},
        {"%u", "%" PRIu64, -1, "18446744073709551615"},
        {"%+15jd", "%+15" PRId64, 4294967296, "    +4294967296"},
    });
    expectNumbers<uint64_t>({
        {"%I64u", "%" PRIu64, UINT64_MAX, "18446744073709551615"},
        {"%d", "%" PRId64, UINT64_MAX, "-1"},
        {"%08lx", "%08" PRIx64, 0xDEADBEEF, "deadbeef"},
    });
}

TEST(FormatStringTest, UnsignedIntReadsAsSignedWithD)
{
    // Under %d the unsigned bits are read as signed, so 4294967295 prints -1.
    expectNumbers<unsigned>({
        {"%u", "%u", 4294967295u, "4294967295"},
        {"%d", "%d", 4294967295u, "-1"},
        {"%08lx", "%08x", 0xDEADBEEFu, "deadbeef"},
        {"%o", "%o", 4294967295u, "37777777777"},
    });
}

// As in C, types narrower than int are promoted to int first.
TEST(FormatStringTest, NarrowIntegersArePromotedLikeC)
{
    expectNumbers<short>({
        {"%d", "%d", -1, "-1"},
        {"%x", "%x", -1, "ffffffff"},
        {"%hd", "%hd", -300, "-300"},
    });
    expectNumbers<uint8_t>({
        {"%d.%%", "%d.%%", 200, "200.%"},
        {"%u", "%u", 255, "255"},
        {"%02x", "%02x", 10, "0a"},
    });
    // char16_t is promoted too: é prints as 233.
    expectNumbers<char16_t>({
        {"%d", "%d", u'\u00e9', "233"},
        {"%04X", "%04X", 0x20AC, "20AC"},
    });
    expectNumbers<bool>({
        {"%d", "%d", true, "1"},
        {"%u", "%u", false, "0"},
    });
    // Enums print by their underlying value. kSignalLost is an int, so -3 shows as fffffffd in
    // hex.
    expectTexts({
        {formatString(u"%d %d", Team::Blue, Team::Red), u"200 1"},
        {formatString(u"%d %x", kSignalLost, kSignalLost), u"-3 fffffffd"},
        {formatString(u"%d", static_cast<int8_t>(-128)), u"-128"},
    });
}

TEST(FormatStringTest, FloatingPointLikeTheCLibrary)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // 2.675 prints 2.67 because the nearest double lies just below it. Exact ties round to even:
    // 0.5 gives 0, 1.5 gives 2, and 2.25 gives 2.2.
    expectNumbers<double>({
        {"%f", "%f", 3.14159, "3.141590"},
        {"%.2lf", "%.2f", 2.675, "2.67"},
        {"%.2lf%%", "%.2f%%", 99.5, "99.50%"},
        {"%.9lf", "%.9f", 0.1, "0.100000000"},
        {"%10.3f", "%10.3f", -1.5, "    -1.500"},
        {"%-8.1f|", "%-8.1f|", 2.25, "2.2     |"},
        {"%+f", "%+f", 1.0, "+1.000000"},
        {"% .1f", "% .1f", 1.0, " 1.0"},
        {"%08.2f", "%08.2f", -3.14159, "-0003.14"},
        {"%.0f", "%.0f", 0.5, "0"},
        {"%.0f", "%.0f", 1.5, "2"},
        {"%#.0f", "%#.0f", 1.0, "1."},
        {"%f", "%f", -0.0, "-0.000000"},
        {"%e", "%e", 12345.678, "1.234568e+04"},
        {"%E", "%E", 0.00012, "1.200000E-04"},
        {"%g", "%g", 0.0001, "0.0001"},
        {"%g", "%g", 0.00001, "1e-05"},
        {"%g", "%g", 100000.0, "100000"},
        {"%g", "%g", 1000000.0, "1e+06"},
        {"%#g", "%#g", 1.5, "1.50000"},
        {"%G", "%G", 1e20, "1E+20"},
        {"%.17g", "%.17g", 0.1, "0.10000000000000001"},
        {"%a", "%a", 1.0, "0x1p+0"},
        {"%A", "%A", -0.5, "-0X1P-1"},
        {"%f", "%f", infinity, "inf"},
        {"%F", "%F", -infinity, "-INF"},
        {"%5.1f", "%5.1f", std::numeric_limits<double>::quiet_NaN(), "  nan"},
        {"%Lf", "%f", 0.25, "0.250000"},
    });
    expectNumbers<float>({
        {"%f", "%f", 0.1f, "0.100000"},
        {"%.10f", "%.10f", 0.1f, "0.1000000015"},
    });
}

TEST(FormatStringTest, PointersLikeTheCLibrary)
{
    // A null pointer prints "(nil)", as the C library here does, and widths pad it like text.
    expectNumbers<const void*>({
        {"%p", "%p", reinterpret_cast<const void*>(0x1234), "0x1234"},
        {"%10p", "%10p", reinterpret_cast<const void*>(0xbeef), "    0xbeef"},
        {"%-8p|", "%-8p|", nullptr, "(nil)   |"},
    });
    int value = 0;
    EXPECT_EQ(formatString(u"%p", &value), utf8ToWide(cLibraryText("%p", &value)));
    EXPECT_EQ(formatString(u"%p", nullptr), u"(nil)");
}

// Numbers longer than the formatter's own small buffer.
TEST(FormatStringTest, LongNumbersLikeTheCLibrary)
{
    // 1e300 under %f gives more than 300 digits, and the whole text must match the C library.
    EXPECT_EQ(formatString(u"%f", 1e300), utf8ToWide(cLibraryText("%f", 1e300)));
    EXPECT_EQ(formatString(u"%.400e", 1.0 / 3), utf8ToWide(cLibraryText("%.400e", 1.0 / 3)));
    EXPECT_EQ(formatString(u"%300d", -1), std::u16string(298, u' ') + u"-1");
    EXPECT_EQ(formatString(u"%-300x|", 255u), u"ff" + std::u16string(298, u' ') + u"|");
}

TEST(FormatStringTest, WideTextAndCharacters)
{
    const std::u16string name = u"Zo\u00eb \u20ac";
    const char16_t* nullText = nullptr;
    // An array prints only up to its first null, so this one gives "ab".
    char16_t buffer[8] = u"ab\0cd";
    // With no null inside, the array's three units are all printed.
    const char16_t unterminated[3] = {u'x', u'y', u'z'};
    // "%05s" ignores the zero flag. A null text prints "(null)" but nothing under precision 3.
    // "%5%" prints one '%'. A negative * width left-justifies, and a negative * precision means
    // the default of 6. Length modifiers are ignored, so "%hhd" of 300 stays 300. Extra arguments
    // are ignored.
    expectTexts({
        {formatString(u"%s(): %s", u"Game::run", name), u"Game::run(): Zo\u00eb \u20ac"},
        {formatString(u"%s %d", std::u16string_view(u"lives"), 3), u"lives 3"},
        {formatString(u"%ls|%S", name, u"\u65e5\u672c"), u"Zo\u00eb \u20ac|\u65e5\u672c"},
        {formatString(u"[%8s]", name), u"[   Zo\u00eb \u20ac]"},
        {formatString(u"[%-8s]", name), u"[Zo\u00eb \u20ac   ]"},
        {formatString(u"[%.3s]", name), u"[Zo\u00eb]"},
        {formatString(u"[%6.2s]", name), u"[    Zo]"},
        {formatString(u"[%05s]", u"ab"), u"[   ab]"},
        {formatString(u"[%2s]", name), u"[Zo\u00eb \u20ac]"},
        {formatString(u"[%s]", u""), u"[]"},
        {formatString(u"[%s]", nullText), u"[(null)]"},
        {formatString(u"[%.3s]", nullText), u"[]"},
        {formatString(u"[%s]", buffer), u"[ab]"},
        {formatString(u"[%s]", unterminated), u"[xyz]"},
        {formatString(u"%s", std::u16string(u"a\0b", 3)), std::u16string(u"a\0b", 3)},
        {formatString(u"%c%c%c", u'\u20ac', 'A', 0x42), u"\u20acAB"},
        {formatString(u"[%3c][%-3c]", u'x', u'y'), u"[  x][y  ]"},
        {formatString(u"%%|100%%|%5%|%d%%", 7), u"%|100%|%|7%"},
        {formatString(u"%*d|%-*d|%*d", 4, 1, 3, 2, -3, 3), u"   1|2  |3  "},
        {formatString(u"%.*f|%.*f", 2, 3.14159, -1, 3.14159), u"3.14|3.141590"},
        {formatString(u"%*.*s|", 5, 2, u"abcdef"), u"   ab|"},
        {formatString(u"%.*s", static_cast<size_t>(1), u"abc"), u"a"},
        {formatString(u"%hhd %hs %qd %td", 300, u"t", int64_t{1} << 40, 4), u"300 t 1099511627776 4"},
        {formatString(u"%d", 1, 2, u"unused"), u"1"},
        {formatString(u"no conversions"), u"no conversions"},
        {formatString(u""), u""},
    });
}

TEST(FormatStringTest, MismatchesAndBadFormatsFail)
{
    std::u16string text = u"text";
    int number = 5;
    // Narrow strings are refused for %s, and an int 0 for %p. %n and positional "%1$d" are
    // refused. In "%*d" with one argument, the 5 is taken as the width, which leaves nothing to
    // print.
    expectTexts({
        {formatString(u"%d", 1.5), kFailure},
        {formatString(u"%x", 2.0f), kFailure},
        {formatString(u"%d", text), kFailure},
        {formatString(u"%d", &number), kFailure},
        {formatString(u"%s", 42), kFailure},
        {formatString(u"%s", 1.0), kFailure},
        {formatString(u"%s", &number), kFailure},
        {formatString(u"%s", "narrow"), kFailure},
        {formatString(u"%s", std::string("narrow")), kFailure},
        {formatString(u"%s", std::string_view("narrow")), kFailure},
        {formatString(u"%f", 1), kFailure},
        {formatString(u"%g", text), kFailure},
        {formatString(u"%c", 1.0), kFailure},
        {formatString(u"%c", text), kFailure},
        {formatString(u"%p", text), kFailure},
        {formatString(u"%p", "narrow"), kFailure},
        {formatString(u"%p", 0), kFailure},
        {formatString(u"%d"), kFailure},
        {formatString(u"%d and %d", 1), kFailure},
        {formatString(u"%*d", 5), kFailure},
        {formatString(u"%*d", 2.0, 5), kFailure},
        {formatString(u"%.*f", text, 1.0), kFailure},
        {formatString(u"%n", &number), kFailure},
        {formatString(u"%k", 1), kFailure},
        {formatString(u"%1$d", 1), kFailure},
        {formatString(u"%I16d", 1), kFailure},
        {formatString(u"100%", 1), kFailure},
        {formatString(u"%-08.", 1), kFailure},
        {formatString(u"%ll", 1), kFailure},
    });
}

TEST(FormatStringTest, OutputIsLimitedTo65535Units)
{
    // The limit is 65535 units. One unit more on either side of the longest string fails.
    // "%.65533f" of 1.0 gives "1." plus 65533 zeros, exactly 65535, so one more digit fails.
    // Precision only caps strings, so a huge one on %s still works.
    const std::u16string longest(kMaxFormattedUnits, u'x');
    expectTexts({
        {formatString(u"%s", longest), longest},
        {formatString(u"%s!", longest), kFailure},
        {formatString(u"!%s", longest), kFailure},
        {formatString(longest), longest},
        {formatString(longest + u"y"), kFailure},
        {formatString(longest.substr(1) + u"%c", u'y'), longest.substr(1) + u"y"},
        {formatString(longest.substr(1) + u"%d", 10), kFailure},
        {formatString(u"%65535d", 1), std::u16string(65534, u' ') + u"1"},
        {formatString(u"%65536d", 1), kFailure},
        {formatString(u"%*d", -65535, 1), u"1" + std::u16string(65534, u' ')},
        {formatString(u"%*d", 65536, 1), kFailure},
        {formatString(u"%*s", INT_MIN, u""), kFailure},
        {formatString(u"%*s", UINT64_MAX, u""), kFailure},
        {formatString(u"%99999999999999999999999d", 1), kFailure},
        {formatString(u"%-65535s|", u""), kFailure},
        {formatString(u"%.65533f", 1.0), u"1." + std::u16string(65533, u'0')},
        {formatString(u"%.65534f", 1.0), kFailure},
        {formatString(u"%.65535d", 1), std::u16string(65534, u'0') + u"1"},
        {formatString(u"%.65536d", 1), kFailure},
        {formatString(u"%.99999999999e", 1.0), kFailure},
        {formatString(u"%.99999999999s|", u"abc"), u"abc|"},
        {formatString(u"%.*s|", INT_MAX, u"abc"), u"abc|"},
    });
}

// Without '#', %g drops trailing zeros, so a precision beyond the longest exact
// expansion of a double must not fail and must print that expansion.
TEST(FormatStringTest, HugeGPrecisionPrintsTheExactValue)
{
    // The values include the smallest subnormal and the largest finite double, whose exact
    // expansions are among the longest. With #, the trailing zeros are kept, so 70000 digits
    // exceed the limit.
    for (double value : {0.1, 123.456, 4.9406564584124654e-324, 1.7976931348623157e308}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(formatString(u"%.70000g", value), utf8ToWide(cLibraryText("%.70000g", value)));
        EXPECT_EQ(formatString(u"%#.70000g", value), kFailure);
    }
}

TEST(FormatStringTest, TakesAnArgumentListBuiltAtRunTime)
{
    // The argument list is built at run time. A conversion beyond its end, or an empty span,
    // fails.
    std::vector<FormatArg> args = {FormatArg(7), FormatArg(u"seven"), FormatArg(7.5)};
    EXPECT_EQ(vformatString(u"%d %s %.1f", args), u"7 seven 7.5");
    EXPECT_EQ(vformatString(u"%d %s %.1f %d", args), kFailure);
    EXPECT_EQ(vformatString(u"%d", std::span<const FormatArg>()), kFailure);
}

TEST(FormatStringTest, FormatIntoReplacesTheTargetEvenWhenItIsAnArgument)
{
    std::u16string text = u"old";
    // text is both the target and both arguments, so its old value must be read before it is
    // replaced.
    formatInto(text, u"[%s|%s]", text, text);
    EXPECT_EQ(text, u"[old|old]");
    // On failure, the target holds kFailure and not its previous text.
    formatInto(text, u"%d", 1.5);
    EXPECT_EQ(text, kFailure);
}
