/*
 * Holds the layout globals at their left-to-right values until writeLayoutDirection() runs, which
 * swaps every near/far pair for right-to-left languages.
 */
#include "media/LayoutDirection.h"

int32_t layoutDirection = 1;
float layoutDirectionF = 1.0f;
int32_t alignNear = 2;
int32_t alignFar = 8;
int32_t alignNearTop = 3;
int32_t alignFarTop = 9;
int32_t alignNearMiddle = 18;
int32_t alignFarMiddle = 24;
int32_t alignNearLow = 34;
int32_t alignFarLow = 40;
int32_t captionNear = 4;
int32_t captionFar = 6;

void writeLayoutDirection(bool bRightToLeft)
{
    // Each near value trades places with its far partner: right-to-left alignNear is 8, the
    // left-to-right alignFar.
    layoutDirection = bRightToLeft ? -1 : 1;
    layoutDirectionF = bRightToLeft ? -1.0f : 1.0f;
    alignNear = bRightToLeft ? 8 : 2;
    alignFar = bRightToLeft ? 2 : 8;
    alignNearTop = bRightToLeft ? 9 : 3;
    alignFarTop = bRightToLeft ? 3 : 9;
    alignNearMiddle = bRightToLeft ? 24 : 18;
    alignFarMiddle = bRightToLeft ? 18 : 24;
    alignNearLow = bRightToLeft ? 40 : 34;
    alignFarLow = bRightToLeft ? 34 : 40;
    captionNear = bRightToLeft ? 6 : 4;
    captionFar = bRightToLeft ? 4 : 6;
}
