#pragma once
// Which of the game's archives holds a generated file. The game mounts the
// main archive for everything but the language flags, which it reads from the
// language archive (the code-page archives hold the fonts, made by fontgen).

#include <string>

class AssetArchive {
public:
    static constexpr const char* kMain = "QZ7.dat";
    static constexpr const char* kLanguage = "QZ7.dat.language";

    static const char* archiveFor(const std::string& path);
};
