#pragma once
// One debug graph of a connection's per-second history, as the network layer
// lays it out: the frame, a line through one point per second (oldest
// first), and its three labels. The statistics label draws it.

#include <cstdint>
#include <string>
#include <vector>

struct StatsGraph {
    static constexpr uint32_t kLineColour = 0xFFFFFF00;
    static constexpr uint32_t kTextColour = 0xFFFFFFFF;

    struct Point {
        float x;
        float y;
        bool operator==(const Point&) const = default;
    };
    // A label in kTextColour, placed by the font's drawing flags.
    struct Text {
        float x;
        float y;
        int32_t flags;
        std::u16string text;
        bool operator==(const Text&) const = default;
    };

    // The frame: (x0, y0) top left, (x1, y1) bottom right, at depth z.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float z = 0.0f;
    // Drawn as one line strip in kLineColour.
    std::vector<Point> points;
    std::vector<Text> texts;
};
