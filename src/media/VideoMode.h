#pragma once
// One display size the options screens offer, with its shape reduced to the
// ratio people know it by (16:9, 4:3...). The graphics device keeps these as
// the children of its mode list, sorted by width, then height.

#include "core/KivBase.h"

#include <cstdint>
#include <string>

class VideoMode : public KivBase {
public:
    VideoMode(int32_t width, int32_t height);

    // "1280x1024 (5:4)", or "1000x700" when the shape has no shorter name.
    std::u16string toString() const;

    // True when this mode comes before a mode of the given size.
    bool isSmallerThan(int32_t otherWidth, int32_t otherHeight) const;

    int32_t width;
    int32_t height;
    int32_t aspectWidth;
    int32_t aspectHeight;
};
