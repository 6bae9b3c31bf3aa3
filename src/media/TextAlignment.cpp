/*
 * Adds up the shift that each set flag asks for, so the flags combine by addition; with no flags
 * set, the offset is (0, 0).
 */
#include "media/TextAlignment.h"

IntPoint TextAlignment::offset(int32_t flags, int32_t width, const Metrics& metrics)
{
    IntPoint at;
    if (flags & RIGHT)
        at.x = -width;
    if (flags & CENTER)
        at.x -= width / 2;
    if (flags & VCENTER)
        at.y += metrics.height / 2;
    if (flags & BOTTOM)
        at.y += metrics.height;
    if (flags & CAPITALS_VCENTER)
        at.y += (metrics.uppercaseLine + metrics.baseline) / 2;
    if (flags & BASELINE)
        at.y += metrics.baseline;
    return at;
}
