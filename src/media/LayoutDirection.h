#pragma once
// The reading direction of the current language, as the screens lay out
// their texts: horizontal offsets are multiplied by the direction, and the
// alignments (flags of the font renderer) and caption places are chosen
// from these instead of a fixed left or right. Every menu's constructor
// writes them from the current language; the in-game display reads them.

#include <cstdint>

extern int32_t layoutDirection;
extern float layoutDirectionF;
extern int32_t alignNear;
extern int32_t alignFar;
extern int32_t alignNearTop;
extern int32_t alignFarTop;
extern int32_t alignNearMiddle;
extern int32_t alignFarMiddle;
extern int32_t alignNearLow;
extern int32_t alignFarLow;
extern int32_t captionNear;
extern int32_t captionFar;

// Writes every value above for a left-to-right or right-to-left language.
void writeLayoutDirection(bool bRightToLeft);
