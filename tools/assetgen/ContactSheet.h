#pragma once
// One PNG of every drawn picture, to be looked at by a person: each picture
// on a checkerboard (so transparency shows), shrunk to fit its cell when it is
// large, its frames outlined, its path written underneath.

#include "SpriteFiles.h"

#include <string>
#include <vector>

class ContactSheet {
public:
    static constexpr int kSheetWidth = 2048;
    static constexpr int kCellSide = 256;
    static constexpr int kLabelHeight = 18;

    // Throws when the file cannot be written.
    static void write(const std::vector<SpriteFiles::Drawn>& pictures, const std::string& pngPath);
};
