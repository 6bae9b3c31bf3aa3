#pragma once
// The player's country, shown as "Name (CO)". Besides the arrows, a letter
// typed while the item is hovered jumps to the next country whose code
// begins with it. Every change stores the country's code and point in the
// game configuration.

#include "shell/MenuItemOptionSelector.h"

class GameConfiguration;

class MenuItemCountrySelector : public MenuItemOptionSelector {
public:
    static constexpr int32_t kWidth = 512;

    MenuItemCountrySelector(float x, float y, float z, std::u16string caption, std::u16string hint);

    void tick(double time, double dt) override;
    void renderValue(const Vec3& at) override;

    // The country record shown at a position of the list: "--" first, then by code.
    static int32_t recordAt(int32_t position);
    // "Name (CO)" of the record at a position.
    static std::u16string valueText(int32_t position);

private:
    void jumpToLetter(char16_t letter);
    void storeCountry();
};

// The unit vector pointing at a latitude and longitude (degrees): (0, 0, -1)
// at latitude 0, longitude 0, y to the north pole.
void locationVector(float latitude, float longitude, float (&vector)[3]);
