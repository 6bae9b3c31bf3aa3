#pragma once
// The current profile's lifetime statistics: eleven rows of a caption and a
// value, the captions aligned towards the centre line, the values away from it.

#include "shell/ContextMenu.h"

#include <string>

class GameStatistics;

class ContextCareerStatistics : public ContextMenu {
public:
    static constexpr int kRowCount = 11;

    ContextCareerStatistics();

    // The row texts of a profile's statistics, top to bottom.
    static std::u16string valueText(const GameStatistics& statistics, int row);
    // Low part and thousands of millions: "2,000,000,005" from 2 and 5.
    static std::u16string formatScore(int32_t billions, int32_t low);
    // Hours, minutes and seconds; the hours grow past two digits when needed.
    static std::u16string formatFlightTime(double seconds);
    // The share in per cent with two decimals; 0 without a whole.
    static std::u16string formatRatio(int32_t part, int32_t whole);
};
