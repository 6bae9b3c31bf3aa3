/*
 * Builds a display mode and names its shape. The width-to-height ratio is matched within 0.01
 * against the listed ratios, then against a whole number; otherwise the shape stays width:height.
 * toString shows the shape only when it differs from the size, and modes are ordered by width,
 * then height.
 */
#include "media/VideoMode.h"

#include "core/FormatString.h"

#include <cmath>

namespace {

struct KnownAspect {
    double ratio;
    int32_t width;
    int32_t height;
};

// Checked in this order; the ratios are rounded down, as the options screens
// have always matched them (1366x768 is 16:9 through 1.77).
constexpr KnownAspect kKnownAspects[] = {
    {1.25, 5, 4}, {1.33, 4, 3}, {1.5, 3, 2}, {1.6, 16, 10}, {1.66, 5, 3}, {1.77, 16, 9},
};

constexpr double kAspectTolerance = 0.01;

}  // namespace

VideoMode::VideoMode(int32_t width, int32_t height)
    : width(width), height(height), aspectWidth(width), aspectHeight(height)
{
    if (height <= 0)
        return;  // no shape to name
    const float ratio = float(width) / float(height);
    for (const KnownAspect& known : kKnownAspects) {
        // 1366x768 gives 1.7786, which is within 0.01 of 1.77, so it becomes 16:9; 1280x1024 gives
        // 1.25, so it becomes 5:4.
        if (std::fabs(double(ratio) - known.ratio) < kAspectTolerance) {
            aspectWidth = known.width;
            aspectHeight = known.height;
            return;
        }
    }
    // 2560x1280 gives 2 with ratio 2.0, so it becomes 2:1; 1000x700 gives 1 against 1.43 and keeps
    // 1000:700.
    const int32_t wholeRatio = width / height;
    if (std::fabs(double(ratio) - double(wholeRatio)) < kAspectTolerance) {
        aspectWidth = wholeRatio;
        aspectHeight = 1;
    }
}

std::u16string VideoMode::toString() const
{
    if (aspectWidth == width)
        return formatString(u"%dx%d", width, height);
    return formatString(u"%dx%d (%d:%d)", width, height, aspectWidth, aspectHeight);
}

bool VideoMode::isSmallerThan(int32_t otherWidth, int32_t otherHeight) const
{
    return width < otherWidth || (width == otherWidth && height < otherHeight);
}
