#pragma once
// A 16-bit unit as four upper-case hexadecimal digits, the way the text files
// escape it (\u0002), the reports name it (U+0002) and C++ spells it (\u00E9).

#include <cstdio>
#include <string>

inline std::string codeUnitHex(char16_t unit)
{
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
    return digits;
}
