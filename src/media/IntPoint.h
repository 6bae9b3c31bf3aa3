#pragma once
// A point of whole pixels.

#include <cstdint>

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;
};
