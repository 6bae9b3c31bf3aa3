#pragma once
// A typeface file the faces are drawn from.

#include <string>

struct Typeface {
    std::string path;
    // The face of a collection file (".ttc") by its family name; empty for
    // the file's first face.
    std::string family;
};
