/*
 * Shows the country table as a list of positions. Position 0 is record 0 and the other positions
 * are sorted by code, all held in one shared order array that each constructor rebuilds. The
 * selector's value is a position, bound to the configuration's country index. Each tick that ends
 * with bClicked set writes the record's two-letter code and the unit vector of its latitude and
 * longitude into the configuration. Until a selector has been built, the order array is all zeros,
 * so recordAt and valueText return record 0 for every position.
 */
#include "shell/MenuItemCountrySelector.h"

#include "app/GameConfiguration.h"
#include "core/FormatString.h"
#include "core/Utf8Field.h"
#include "media/KivInput.h"
#include "shell/CountryTable.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <algorithm>
#include <cmath>

namespace {

// This is both the last list position and the last record index.
constexpr int32_t kLast = GameConfiguration::kCountryCount - 1;

// Record indices by position: 0 first, then the others by code.
int32_t countryOrder[GameConfiguration::kCountryCount];

void sortCountries()
{
    for (int32_t i = 0; i <= kLast; ++i)
        countryOrder[i] = i;
    auto byCode = [](int32_t a, int32_t b) {
        return std::u16string_view(countryTable[a].code) < std::u16string_view(countryTable[b].code);
    };
    std::sort(countryOrder + 1, countryOrder + kLast + 1, byCode);
}

// Lowers ASCII capitals only; every other character passes through unchanged.
char16_t lowered(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

}  // namespace

// For example, latitude 90 gives about (0, 1, 0), and latitude 0 with longitude 90 gives about (1,
// 0, 0).
void locationVector(float latitude, float longitude, float (&vector)[3])
{
    constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
    const float phi = latitude * kRadiansPerDegree;
    const float lambda = longitude * kRadiansPerDegree;
    vector[0] = std::cos(phi) * std::sin(lambda);
    vector[1] = std::sin(phi);
    vector[2] = -std::cos(phi) * std::cos(lambda);
}

MenuItemCountrySelector::MenuItemCountrySelector(float x, float y, float z, std::u16string caption,
                                                 std::u16string hint)
    : MenuItemOptionSelector(x, y, z, nullptr, 0, kLast, 1, std::move(caption), std::move(hint))
{
    if (GameConfiguration* configuration = shellServices().pConfiguration)
        pValue = &configuration->countryIndex;
    setFrameWidth(kWidth);
    sortCountries();
}

int32_t MenuItemCountrySelector::recordAt(int32_t position)
{
    // Out-of-range positions are clamped: -3 reads position 0, and kLast + 5 reads kLast.
    return countryOrder[std::clamp(position, 0, kLast)];
}

std::u16string MenuItemCountrySelector::valueText(int32_t position)
{
    const int32_t record = recordAt(position);
    // The name is the string at STR_COUNTRYNONE plus the record index, so record 0 uses
    // STR_COUNTRYNONE itself.
    return formatString(u"%s (%s)", MenuPage::text(StringId(STR_COUNTRYNONE + record)),
                        std::u16string(countryTable[record].code));
}

void MenuItemCountrySelector::tick(double time, double dt)
{
    MenuItemOptionSelector::tick(time, dt);
    if (!pValue)
        return;
    const KivInput* input = KivInput::active();
    const char16_t typed = input ? input->typedCharacter() : u'\0';
    // Any typed character counts as a click even when no code matches it, so the unchanged country
    // is stored again.
    if (bHovered && typed != 0) {
        jumpToLetter(typed);
        bClicked = true;
    }
    if (bClicked)
        storeCountry();
}

// From the position after the current one round to the current one itself.
void MenuItemCountrySelector::jumpToLetter(char16_t letter)
{
    // For example, with 10 positions and the value at 8, the search visits 9, 0, 1 and on up to 8.
    // Repeated presses of one letter therefore cycle through every country whose code starts with
    // it.
    const int32_t start = std::clamp(*pValue, 0, kLast);
    for (int32_t step = 1; step <= kLast + 1; ++step) {
        const int32_t position = (start + step) % (kLast + 1);
        // Only the code's first character is lowered; the typed character is compared as it
        // arrives.
        if (lowered(countryTable[recordAt(position)].code[0]) == letter) {
            *pValue = position;
            return;
        }
    }
}

void MenuItemCountrySelector::storeCountry()
{
    GameConfiguration* configuration = shellServices().pConfiguration;
    if (!configuration)
        return;
    *pValue = std::clamp(*pValue, 0, kLast);
    const CountryInfo& country = countryTable[recordAt(*pValue)];
    configuration->countryCode[0] = char(country.code[0]);
    configuration->countryCode[1] = char(country.code[1]);
    // Only the low byte of each code unit is kept, and bytes 2 and 3 are zeroed to end the code.
    configuration->countryCode[2] = 0;
    configuration->countryCode[3] = 0;
    locationVector(country.latitude, country.longitude, configuration->homeLocation);
}

void MenuItemCountrySelector::renderValue(const Vec3&)
{
    if (!pValue)
        return;
    const std::u16string text = valueText(*pValue);
    drawValueText(text, fitScale(text));
}
