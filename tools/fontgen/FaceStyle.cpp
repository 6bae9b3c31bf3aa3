#include "FaceStyle.h"

// The capital lines match what the game's loader sets as each font's
// fontUppercaseLineRaw; at these sizes the lower-case lines match its
// fontLowercaseLineRaw within a row.
const std::array<FaceStyle, 5> kFaceStyles = {{
    {"font-tiny", FaceStyle::Weight::Regular, FaceStyle::Weight::Bold, 9, 0, -1, true},
    {"font-small", FaceStyle::Weight::Regular, FaceStyle::Weight::Regular, 12, 0, 2, false},
    {"font-small-outline", FaceStyle::Weight::Regular, FaceStyle::Weight::Regular, 12, 1, 3, false},
    {"font-medium", FaceStyle::Weight::Bold, FaceStyle::Weight::Bold, 14, 0, 3, false},
    {"font-large", FaceStyle::Weight::Bold, FaceStyle::Weight::Bold, 32, 0, 5, false},
}};
