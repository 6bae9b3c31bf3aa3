#include "core/FormatString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace {

// Widths and precisions are read up to this value; anything larger is "too large".
constexpr size_t kTooLarge = kMaxFormattedUnits + 1;

// A double's exact decimal expansion never has more significant digits than
// this, so %g without '#' prints the same text with any larger precision.
constexpr size_t kMostSignificantDigitsOfDouble = 800;

// Room for a conversion spec rebuilt for snprintf: '%', five flags, two numbers,
// '.', a length modifier, the conversion and the terminator.
constexpr size_t kNarrowSpecSize = 32;

// Numbers usually fit here; longer ones (big widths or precisions) get a heap buffer.
constexpr size_t kNumberBufferSize = 128;

struct ConversionSpec {
    bool leftJustify = false;
    bool forceSign = false;
    bool blankSign = false;
    bool alternateForm = false;
    bool zeroPad = false;
    size_t width = 0;                 // never above kMaxFormattedUnits
    std::optional<size_t> precision;  // up to kTooLarge
    char16_t conversion = 0;

    bool isPlain() const
    {
        return !leftJustify && !forceSign && !blankSign && !alternateForm && !zeroPad && width == 0 &&
               !precision;
    }
};

bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

bool isInteger(const FormatArg& arg)
{
    return arg.kind() == FormatArg::Kind::SignedInteger || arg.kind() == FormatArg::Kind::UnsignedInteger;
}

// The argument's bits read as a signed number of its promoted width.
int64_t readAsSigned(const FormatArg& arg)
{
    unsigned unusedBits = 64 - 8 * arg.integerWidth();
    return static_cast<int64_t>(arg.unsignedValue() << unusedBits) >> unusedBits;
}

// The argument's bits read as an unsigned number of its promoted width.
uint64_t unreadAsSigned(const FormatArg& arg)
{
    unsigned unusedBits = 64 - 8 * arg.integerWidth();
    return (arg.unsignedValue() << unusedBits) >> unusedBits;
}

char* appendNumberText(char* out, size_t value)
{
    return std::to_chars(out, out + 8, value).ptr;
}

// The conversion as the C library reads it, with our own length modifier.
void buildNarrowSpec(const ConversionSpec& spec, const char* lengthModifier, char (&narrow)[kNarrowSpecSize])
{
    char* out = narrow;
    *out++ = '%';
    if (spec.leftJustify)
        *out++ = '-';
    if (spec.forceSign)
        *out++ = '+';
    if (spec.blankSign)
        *out++ = ' ';
    if (spec.alternateForm)
        *out++ = '#';
    if (spec.zeroPad)
        *out++ = '0';
    if (spec.width > 0)
        out = appendNumberText(out, spec.width);
    if (spec.precision) {
        *out++ = '.';
        out = appendNumberText(out, *spec.precision);
    }
    while (*lengthModifier)
        *out++ = *lengthModifier++;
    *out++ = static_cast<char>(spec.conversion);
    *out = '\0';
}

class Formatter {
public:
    Formatter(std::u16string_view format, std::span<const FormatArg> args) : format_(format), args_(args)
    {
        // One allocation for the usual line: the format plus a few numbers or names.
        if (format.size() > out_.capacity())
            out_.reserve(std::min(format.size() + 32, kMaxFormattedUnits));
    }

    // False when the format and the arguments do not go together or the text gets too long.
    bool run()
    {
        while (position_ < format_.size()) {
            size_t percent = format_.find(u'%', position_);
            if (percent == std::u16string_view::npos)
                return appendUnits(format_.substr(position_));
            if (!appendUnits(format_.substr(position_, percent - position_)))
                return false;
            position_ = percent + 1;
            ConversionSpec spec;
            if (!parseSpec(spec) || !convert(spec))
                return false;
        }
        return true;
    }

    std::u16string takeText() { return std::move(out_); }

private:
    // --- reading the conversion after '%' ---

    bool parseSpec(ConversionSpec& spec)
    {
        parseFlags(spec);
        if (!parseWidth(spec) || !parsePrecision(spec))
            return false;
        skipSizeModifiers();
        if (position_ >= format_.size())
            return false;
        spec.conversion = format_[position_++];
        return true;
    }

    void parseFlags(ConversionSpec& spec)
    {
        for (; position_ < format_.size(); ++position_) {
            switch (format_[position_]) {
            case u'-': spec.leftJustify = true; break;
            case u'+': spec.forceSign = true; break;
            case u' ': spec.blankSign = true; break;
            case u'#': spec.alternateForm = true; break;
            case u'0': spec.zeroPad = true; break;
            default: return;
            }
        }
    }

    bool parseWidth(ConversionSpec& spec)
    {
        size_t width = 0;
        if (position_ < format_.size() && format_[position_] == u'*') {
            ++position_;
            std::optional<int64_t> value = takeStarValue();
            if (!value)
                return false;
            if (*value < 0)
                spec.leftJustify = true;
            width = saturate(*value < 0 ? 0 - static_cast<uint64_t>(*value) : static_cast<uint64_t>(*value));
        } else {
            width = parseNumber();
        }
        // Every conversion writes at least its width.
        if (width > kMaxFormattedUnits)
            return false;
        spec.width = width;
        return true;
    }

    bool parsePrecision(ConversionSpec& spec)
    {
        if (position_ >= format_.size() || format_[position_] != u'.')
            return true;
        ++position_;
        if (position_ < format_.size() && format_[position_] == u'*') {
            ++position_;
            std::optional<int64_t> value = takeStarValue();
            if (!value)
                return false;
            if (*value >= 0)  // a negative precision counts as none
                spec.precision = saturate(static_cast<uint64_t>(*value));
            return true;
        }
        spec.precision = parseNumber();
        return true;
    }

    // The C library's modifiers and the Windows ones; the argument's type already says the size.
    void skipSizeModifiers()
    {
        while (position_ < format_.size()) {
            std::u16string_view rest = format_.substr(position_);
            if (rest.starts_with(u"I64") || rest.starts_with(u"I32"))
                position_ += 3;
            else if (std::u16string_view(u"hlLjztq").find(rest.front()) != std::u16string_view::npos)
                ++position_;
            else
                return;
        }
    }

    size_t parseNumber()
    {
        size_t value = 0;
        for (; position_ < format_.size() && isDigit(format_[position_]); ++position_)
            value = std::min(value * 10 + (format_[position_] - u'0'), kTooLarge);
        return value;
    }

    static size_t saturate(uint64_t value) { return static_cast<size_t>(std::min<uint64_t>(value, kTooLarge)); }

    const FormatArg* takeArg()
    {
        if (nextArg_ >= args_.size())
            return nullptr;
        return &args_[nextArg_++];
    }

    // A '*' width or precision: any integer argument, by its value.
    std::optional<int64_t> takeStarValue()
    {
        const FormatArg* arg = takeArg();
        if (!arg || !isInteger(*arg))
            return std::nullopt;
        if (arg->kind() == FormatArg::Kind::UnsignedInteger)
            return static_cast<int64_t>(saturate(arg->unsignedValue()));
        return arg->signedValue();
    }

    // --- conversions ---

    bool convert(const ConversionSpec& spec)
    {
        switch (spec.conversion) {
        case u'%': return appendUnits(u"%");
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': return convertInteger(spec);
        case u'c':
        case u'C': return convertCharacter(spec);
        case u's':
        case u'S': return convertText(spec);
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': return convertFloatingPoint(spec);
        case u'p': return convertPointer(spec);
        default: return false;
        }
    }

    bool convertInteger(const ConversionSpec& spec)
    {
        const FormatArg* arg = takeArg();
        if (!arg || !isInteger(*arg) || !precisionFits(spec))
            return false;
        if (spec.conversion == u'd' || spec.conversion == u'i') {
            int64_t value = readAsSigned(*arg);
            if (spec.isPlain())
                return appendDecimal(value < 0 ? 0 - static_cast<uint64_t>(value) : value, value < 0);
            return appendThroughSnprintf(spec, "ll", static_cast<long long>(value));
        }
        uint64_t value = unreadAsSigned(*arg);
        if (spec.conversion == u'u' && spec.isPlain())
            return appendDecimal(value, false);
        return appendThroughSnprintf(spec, "ll", static_cast<unsigned long long>(value));
    }

    bool convertCharacter(const ConversionSpec& spec)
    {
        const FormatArg* arg = takeArg();
        if (!arg || !isInteger(*arg))
            return false;
        char16_t unit = static_cast<char16_t>(unreadAsSigned(*arg));
        return appendPadded(std::u16string_view(&unit, 1), spec);
    }

    bool convertText(const ConversionSpec& spec)
    {
        const FormatArg* arg = takeArg();
        if (!arg)
            return false;
        std::u16string_view text;
        if (arg->kind() == FormatArg::Kind::WideText)
            text = arg->text();
        else if (arg->kind() == FormatArg::Kind::NullWideText)
            text = nullText(spec);
        else
            return false;
        if (spec.precision)
            text = text.substr(0, *spec.precision);
        return appendPadded(text, spec);
    }

    // As the C library prints a null string: "(null)" unless the precision cuts it, then nothing.
    static std::u16string_view nullText(const ConversionSpec& spec)
    {
        std::u16string_view text = u"(null)";
        return spec.precision && *spec.precision < text.size() ? std::u16string_view() : text;
    }

    bool convertFloatingPoint(ConversionSpec spec)
    {
        const FormatArg* arg = takeArg();
        if (!arg || arg->kind() != FormatArg::Kind::FloatingPoint)
            return false;
        bool trailingZerosDropped = (spec.conversion == u'g' || spec.conversion == u'G') && !spec.alternateForm;
        if (trailingZerosDropped && spec.precision)
            spec.precision = std::min(*spec.precision, kMostSignificantDigitsOfDouble);
        if (!precisionFits(spec))
            return false;
        return appendThroughSnprintf(spec, "", arg->floatingValue());
    }

    bool convertPointer(const ConversionSpec& spec)
    {
        const FormatArg* arg = takeArg();
        if (!arg || arg->kind() != FormatArg::Kind::Pointer || !precisionFits(spec))
            return false;
        return appendThroughSnprintf(spec, "", arg->pointer());
    }

    // For numbers the precision is a minimum count of digits, so it bounds the output from below.
    static bool precisionFits(const ConversionSpec& spec)
    {
        return !spec.precision || *spec.precision <= kMaxFormattedUnits;
    }

    // --- output ---

    bool fits(size_t count) const { return count <= kMaxFormattedUnits - out_.size(); }

    bool appendUnits(std::u16string_view units)
    {
        if (!fits(units.size()))
            return false;
        out_.append(units);
        return true;
    }

    bool appendAscii(const char* text, size_t count)
    {
        if (!fits(count))
            return false;
        size_t start = out_.size();
        out_.resize(start + count);
        std::copy(text, text + count, out_.begin() + start);
        return true;
    }

    bool appendPadded(std::u16string_view body, const ConversionSpec& spec)
    {
        size_t padding = spec.width > body.size() ? spec.width - body.size() : 0;
        if (!fits(body.size() + padding))
            return false;
        if (!spec.leftJustify)
            out_.append(padding, u' ');
        out_.append(body);
        if (spec.leftJustify)
            out_.append(padding, u' ');
        return true;
    }

    // The common plain %d and %u, without a trip through the C library.
    bool appendDecimal(uint64_t magnitude, bool negative)
    {
        char16_t digits[21];
        char16_t* end = digits + std::size(digits);
        char16_t* first = end;
        do {
            *--first = static_cast<char16_t>(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            *--first = u'-';
        return appendUnits(std::u16string_view(first, end - first));
    }

    // Numbers are printed by the C library, so they read exactly as it prints them.
    template <class Value>
    bool appendThroughSnprintf(const ConversionSpec& spec, const char* lengthModifier, Value value)
    {
        char narrowSpec[kNarrowSpecSize];
        buildNarrowSpec(spec, lengthModifier, narrowSpec);
        char local[kNumberBufferSize];
        int length = std::snprintf(local, sizeof local, narrowSpec, value);
        if (length < 0 || !fits(static_cast<size_t>(length)))
            return false;
        if (static_cast<size_t>(length) < sizeof local)
            return appendAscii(local, length);
        std::string large(length, '\0');
        std::snprintf(large.data(), large.size() + 1, narrowSpec, value);
        return appendAscii(large.data(), large.size());
    }

    std::u16string_view format_;
    size_t position_ = 0;
    std::span<const FormatArg> args_;
    size_t nextArg_ = 0;
    std::u16string out_;
};

}  // namespace

std::u16string vformatString(std::u16string_view format, std::span<const FormatArg> args)
{
    Formatter formatter(format, args);
    if (!formatter.run())
        return std::u16string(kFormatFailureText);
    return formatter.takeText();
}
