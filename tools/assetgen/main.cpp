// assetgen: draws every texture and synthesises every sound and music stream
// of the game, and writes them as the game's archives hold them.
//
//   assetgen OUTPUT                    every file as OUTPUT/<archive>/<path>,
//                                      one folder per archive, ready for
//                                      "wadtool pack"
//   assetgen --contact-sheet FILE.png  every picture on one sheet, to be
//                                      looked at
//
// The work runs on every core (AssetWriter).
#include "AssetWriter.h"
#include "ContactSheet.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: assetgen OUTPUT\n       assetgen --contact-sheet FILE.png\n");
    return 2;
}

int generate(const fs::path& output)
{
    const auto start = std::chrono::steady_clock::now();
    const AssetWriter::Summary made = AssetWriter::writeAll(output);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu textures and %zu sounds, %zu files, %.1f MB, in %.1f s\n", made.textureCount,
                made.soundCount, made.fileCount, made.byteCount / 1e6, seconds);
    return 0;
}

int contactSheet(const std::string& pngPath)
{
    const std::vector<SpriteFiles::Drawn> pictures = AssetWriter::drawAllSprites();
    ContactSheet::write(pictures, pngPath);
    std::printf("assetgen: %zu pictures on %s\n", pictures.size(), pngPath.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() == 1 && arguments[0].substr(0, 2) != "--")
            return generate(fs::path(arguments[0]));
        if (arguments.size() == 2 && arguments[0] == "--contact-sheet")
            return contactSheet(std::string(arguments[1]));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "assetgen: %s\n", failure.what());
        return 1;
    }
    return usage();
}
