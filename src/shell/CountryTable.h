#pragma once
// The countries the player may name as home: a two-letter code and a point
// of the country (mostly its capital) in degrees, north and east positive.
// Record 0 is "--", not specified. Record i's name is the language's text
// STR_COUNTRYNONE + i.

#include "app/GameConfiguration.h"

#include <cstdint>

struct CountryInfo {
    char16_t code[3];
    float latitude;
    float longitude;
};

extern const CountryInfo countryTable[GameConfiguration::kCountryCount];
