// The archives the build packs beside the programs, read the way the game
// reads them: every file the loader names is in the archive the loader
// mounts for it, under its exact name; every picture and sprite table
// decodes through the game's own readers with the frames its users draw;
// every sound and song decodes to its end. The loudness, length and loops
// of the sounds are checked where they are made (GameSoundsTest,
// GameMusicTest).

#include "core/DataFolder.h"
#include "core/FileManager.h"
#include "core/FileStream.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "media/MemoryImageFile.h"
#include "media/OggDecoder.h"
#include "media/Skin.h"
#include "media/Texture.h"

#include "assetgen/LoaderFiles.h"
#include "support/TestGraphics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char16_t* const kMainArchive = u"QZ7.dat";
const char16_t* const kLanguageArchive = u"QZ7.dat.language";

// The loader mounts the language archive for the flags alone; everything
// else comes from the main archive.
std::u16string archiveTheLoaderReads(const std::string& path)
{
    return path.rfind("gfx/system/languageflags.tga", 0) == 0 ? kLanguageArchive : kMainArchive;
}

// The files behind one loader entry: a texture comes with its sprite table
// and the table's preload record.
std::vector<std::string> filesOf(const LoaderFile& file)
{
    const std::string path = file.path;
    if (file.kind != LoaderFile::kTexture)
        return {path};
    return {path, path + ".ini", path + ".ini.preload"};
}

// The names in an archive beside the programs, read by the game's reader.
std::set<std::u16string> namesIn(const std::u16string& archive)
{
    FileStream stream(getProgramFolder() + archive, FileStream::READ);
    EXPECT_TRUE(stream.isOpen) << wideToUtf8(archive);
    if (!stream.isOpen)
        return {};
    const FileManager::WadDirectory directory = FileManager::readWadDirectory(stream, stream.size);
    EXPECT_EQ(directory.fault, u"") << wideToUtf8(archive);
    EXPECT_EQ(directory.wadVersion, FileManager::WAD_VERSION) << wideToUtf8(archive);
    std::set<std::u16string> names;
    for (const WadEntry& entry : directory.entries)
        names.insert(entry.filename);
    return names;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The engine with both archives mounted, the main one first, as the loader
// leaves them; files come from the archives only.
class ArchivedAssetsTest : public testing::Test {
protected:
    ArchivedAssetsTest()
    {
        kiv = &engine;
        kivCore = &engine;
        files.bUseWad = true;
        files.useWad(getProgramFolder() + kMainArchive);
        files.useWad(getProgramFolder() + kLanguageArchive);
    }
    ~ArchivedAssetsTest() override { kiv = nullptr; }

    // The whole file from the archives; empty (with a failure) when it is
    // missing, where the game would end.
    std::vector<uint8_t> archived(const std::string& path)
    {
        const std::u16string name = utf8ToWide(path);
        if (!files.exists(name)) {
            ADD_FAILURE() << path << " is not in the archives";
            return {};
        }
        MemoryFile file(0, name);
        return std::vector<uint8_t>(file.buffer.pData, file.buffer.pData + file.buffer.size);
    }

    TestGraphics<> test;
    Kiv engine;
    FileManager files;
};

}  // namespace

TEST_F(ArchivedAssetsTest, EveryLoaderFileIsInTheArchiveTheLoaderMountsForIt)
{
    const std::map<std::u16string, std::set<std::u16string>> archives = {
        {kMainArchive, namesIn(kMainArchive)},
        {kLanguageArchive, namesIn(kLanguageArchive)},
    };
    for (const LoaderFile& file : loaderFiles()) {
        for (const std::string& path : filesOf(file)) {
            const std::u16string wanted = archiveTheLoaderReads(path);
            for (const auto& [archive, names] : archives)
                EXPECT_EQ(names.count(utf8ToWide(path)), archive == wanted ? 1u : 0u)
                    << path << " in " << wideToUtf8(archive);
        }
    }
}

TEST_F(ArchivedAssetsTest, EveryTextureDecodesWithTheFramesItsUsersDraw)
{
    double decodingSeconds = 0;
    int textureCount = 0;
    for (const LoaderFile& file : loaderFiles()) {
        if (file.kind != LoaderFile::kTexture)
            continue;
        SCOPED_TRACE(file.path);
        // Reading from the archives (inflating) counts towards decoding.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<uint8_t> image = archived(file.path);
        const std::vector<uint8_t> record = archived(std::string(file.path) + ".ini.preload");
        if (image.empty() || record.empty())
            continue;
        // The game's reader is chosen by the path's text, as it chooses it.
        const MemoryImageFile::Decoded decoded = std::string(file.path).find(".tga") != std::string::npos
                                                     ? MemoryImageFile::decodeTGA(image.data(), image.size())
                                                     : MemoryImageFile::decodeJPG(image.data(), image.size());
        decodingSeconds += secondsSince(start);
        ++textureCount;
        ASSERT_EQ(decoded.fault, u"");

        // The record that start-up reads instead of the image says what the
        // image holds.
        std::u16string fault;
        const Texture::SpriteTable table = Texture::readSpriteTable(record.data(), record.size(), fault);
        ASSERT_EQ(fault, u"");
        EXPECT_EQ(table.imageWidth, decoded.width);
        EXPECT_EQ(table.imageHeight, decoded.height);
        EXPECT_EQ(table.bAlpha, decoded.bAlpha);
        ASSERT_GE(int(table.frames.size()), file.minFrames);

        // The texture the loader makes from it has a skin per frame, each the
        // frame's size.
        Texture texture(0, utf8ToWide(file.path));
        ASSERT_EQ(texture.skins.size(), table.frames.size());
        for (size_t k = 0; k < table.frames.size(); ++k) {
            EXPECT_EQ(texture.skins[k]->width, float(table.frames[k].width)) << "frame " << k;
            EXPECT_EQ(texture.skins[k]->height, float(table.frames[k].height)) << "frame " << k;
        }
    }
    std::printf("read and decoded %d textures from the archives in %.3f s\n", textureCount, decodingSeconds);
}

TEST_F(ArchivedAssetsTest, EverySoundAndSongDecodesToItsLastFrame)
{
    double decodingSeconds = 0;
    double playingSeconds = 0;
    int soundCount = 0;
    std::vector<int16_t> block(2 * 4096);
    for (const LoaderFile& file : loaderFiles()) {
        if (file.kind == LoaderFile::kTexture)
            continue;
        SCOPED_TRACE(file.path);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<uint8_t> bytes = archived(file.path);
        if (bytes.empty())
            continue;
        OggDecoder decoder(bytes.data(), bytes.size());
        ASSERT_EQ(decoder.open(), OggDecoder::OpenResult::Opened);
        uint64_t frames = 0;
        while (const uint32_t read = decoder.read(block.data(), 4096))
            frames += read;
        decodingSeconds += secondsSince(start);
        ++soundCount;
        // A file cut short in the archive ends before the length its last
        // page announces.
        EXPECT_GT(frames, 0u);
        EXPECT_EQ(frames, decoder.totalFrames());
        playingSeconds += double(frames) / decoder.rate();
    }
    std::printf("read and decoded %d sounds and songs (%.0f s of sound) from the archives in %.3f s\n", soundCount,
                playingSeconds, decodingSeconds);
}

// A beam that maps its texture by pixels repeats the whole texture the
// simulated 256 x 256 hardware gives it, from its middle line: the picture
// must fill that texture, the band's lower half in the top rows and its upper
// half in the bottom rows, or every repeat would show empty padding.
TEST_F(ArchivedAssetsTest, BeamsMappedByPixelsFillTheWholeTextureTheyRepeat)
{
    ASSERT_TRUE(test.graphics->bSimulate256x256TextureHW);
    for (const char* path : {"gfx/laser.tga", "gfx/laserGreen.tga"}) {
        SCOPED_TRACE(path);
        Texture texture(Texture::HALVE_TO_FIT, utf8ToWide(path));
        EXPECT_EQ(texture.requestedWidth, texture.width) << "the picture is as wide as the repeat";
        EXPECT_EQ(texture.requestedHeight, texture.height) << "and as tall as the texture the rows wrap in";
        ASSERT_FALSE(texture.skins.empty());
        EXPECT_EQ(texture.skins[0]->height, 16.0f) << "the beam's thickness";

        const std::vector<uint8_t> image = archived(path);
        const MemoryImageFile::Decoded decoded = MemoryImageFile::decodeTGA(image.data(), image.size());
        ASSERT_EQ(decoded.fault, u"");
        auto alphaAt = [&](int x, int y) { return decoded.pixels[size_t(y) * size_t(decoded.width) + size_t(x)] >> 24; };
        const int last = decoded.height - 1;
        for (int x : {0, decoded.width / 3, decoded.width - 1}) {
            EXPECT_GT(alphaAt(x, 0), 200u) << "the core under the middle line, x " << x;
            EXPECT_GT(alphaAt(x, last), 200u) << "the core over the middle line, x " << x;
            EXPECT_EQ(alphaAt(x, decoded.height / 2), 0u) << "nothing the beam never shows, x " << x;
        }
    }
}
