#pragma once
// printf-style formatting into 16-bit strings, type-safe.
//
// Every argument is captured with its real C++ type, so a conversion that does
// not fit its argument is caught instead of reading garbage off the stack:
//   %d %i          integers (bool, char, char16_t, enums too) read as signed,
//   %u %x %X %o    or as unsigned, at the width the argument has after C's promotions:
//                  int for types narrower than int, otherwise its own. So %x of int -1
//                  is "ffffffff", of int64_t -1 "ffffffffffffffff", %d of uint8_t 200 "200".
//   %c %C          an integer or character, written as one 16-bit unit
//   %f %F %e %E %g %G %a %A   float or double
//   %s %S          a 16-bit string: std::u16string or std::u16string_view (all of it), a
//                  char16_t array (up to its first zero unit) or const char16_t* (null
//                  prints "(null)"); width and precision count units
//   %p             any pointer that is not a string
//   %%             a percent sign
// Flags "-+ #0", widths, precisions and '*' (taken from an integer argument) work
// as in C; size modifiers (h hh l ll L j z t q I32 I64) are accepted and ignored.
// Numbers come out exactly as the C library prints them in the "C" locale.
//
// A mismatch, a missing argument, an unknown conversion, a lone '%' at the end or
// an output longer than kMaxFormattedUnits gives the text "<XXX>". Extra arguments
// are ignored. There is no conversion for narrow (UTF-8) strings: convert them
// with utf8ToWide first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The longest text the formatter produces; anything longer fails.
inline constexpr size_t kMaxFormattedUnits = 65535;

// What formatting yields when it fails.
inline constexpr std::u16string_view kFormatFailureText = u"<XXX>";

// One captured argument: its kind, and for integers their width and signedness.
class FormatArg {
public:
    enum class Kind : uint8_t {
        SignedInteger,
        UnsignedInteger,
        FloatingPoint,
        WideText,
        NullWideText,
        Pointer,
        NarrowText,  // accepted by no conversion
    };

    template <class T>
    explicit FormatArg(const T& value);

    Kind kind() const { return kind_; }
    // Size in bytes of the integer after C's promotions (4 or 8).
    unsigned integerWidth() const { return integerWidth_; }
    // The integer's value, sign- or zero-extended according to its promoted type.
    int64_t signedValue() const { return static_cast<int64_t>(bits_); }
    uint64_t unsignedValue() const { return bits_; }
    double floatingValue() const { return floating_; }
    std::u16string_view text() const { return text_; }
    const void* pointer() const { return pointer_; }

private:
    template <class Integer>
    void captureInteger(Integer value);

    Kind kind_ = Kind::NarrowText;
    uint8_t integerWidth_ = 0;
    union {
        uint64_t bits_;
        double floating_;
        std::u16string_view text_;
        const void* pointer_;
    };
};

// Captures the arguments of one formatting call; the records refer to the
// arguments, so use them before the full expression ends.
template <class... Args>
std::array<FormatArg, sizeof...(Args)> makeFormatArgs(const Args&... args)
{
    return {FormatArg(args)...};
}

// The one function that does the work; the templates below only capture.
std::u16string vformatString(std::u16string_view format, std::span<const FormatArg> args);

template <class... Args>
std::u16string formatString(std::u16string_view format, const Args&... args)
{
    return vformatString(format, makeFormatArgs(args...));
}

// Replaces the target by the formatted text. The target may be one of the arguments.
template <class... Args>
void formatInto(std::u16string& target, std::u16string_view format, const Args&... args)
{
    target = vformatString(format, makeFormatArgs(args...));
}

// --- capture -----------------------------------------------------------------

namespace format_detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Text units of narrow strings; pointers to other bytes are plain pointers.
template <class Char>
inline constexpr bool kIsNarrowChar = std::is_same_v<Char, char> || std::is_same_v<Char, char8_t>;

template <class T>
inline constexpr bool kIsNarrowString =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<T, std::u8string> || std::is_same_v<T, std::u8string_view>;

}  // namespace format_detail

// Integers are promoted as C promotes a variadic argument, so a byte or a
// char16_t prints its value with %d, like an int does.
template <class Integer>
void FormatArg::captureInteger(Integer value)
{
    using Promoted = decltype(+value);
    static_assert(sizeof(Promoted) <= sizeof(uint64_t), "formatString prints integers of up to 64 bits");
    kind_ = std::is_signed_v<Promoted> ? Kind::SignedInteger : Kind::UnsignedInteger;
    integerWidth_ = sizeof(Promoted);
    if constexpr (std::is_signed_v<Promoted>)
        bits_ = static_cast<uint64_t>(static_cast<int64_t>(+value));
    else
        bits_ = static_cast<uint64_t>(+value);
}

template <class T>
FormatArg::FormatArg(const T& value) : bits_(0)
{
    using namespace format_detail;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        kind_ = Kind::FloatingPoint;
        floating_ = value;
    } else if constexpr (std::is_integral_v<T>) {
        captureInteger(value);
    } else if constexpr (std::is_enum_v<T>) {
        captureInteger(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view>) {
        kind_ = Kind::WideText;
        text_ = value;
    } else if constexpr (std::is_array_v<T>) {
        using Element = std::remove_cv_t<std::remove_extent_t<T>>;
        if constexpr (std::is_same_v<Element, char16_t>) {
            // A buffer holds its text up to the first zero unit, never past its end.
            std::u16string_view whole(value, std::extent_v<T>);
            kind_ = Kind::WideText;
            text_ = whole.substr(0, whole.find(u'\0'));
        } else if constexpr (kIsNarrowChar<Element>) {
            kind_ = Kind::NarrowText;
        } else {
            kind_ = Kind::Pointer;
            pointer_ = static_cast<const void*>(value);
        }
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<Pointee, char16_t>) {
            kind_ = value ? Kind::WideText : Kind::NullWideText;
            if (value)
                text_ = std::u16string_view(value);
        } else if constexpr (kIsNarrowChar<Pointee>) {
            kind_ = Kind::NarrowText;
        } else {
            kind_ = Kind::Pointer;
            pointer_ = reinterpret_cast<const void*>(value);
        }
    } else if constexpr (std::is_null_pointer_v<T>) {
        kind_ = Kind::Pointer;
        pointer_ = nullptr;
    } else if constexpr (kIsNarrowString<T>) {
        kind_ = Kind::NarrowText;
    } else {
        static_assert(kAlwaysFalse<T>, "formatString cannot print this type");
    }
}
