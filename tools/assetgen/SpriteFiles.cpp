/*
 * Turns one sprite recipe into the files the game loads for it. draw renders the recipe into a
 * SpriteSheet and copies out straight-alpha BGRA pixels and the frame list. encode then writes the
 * picture as TGA or JPEG, a "Skin k" ini sprite table and its preload record. spriteTable is the
 * single source for both table files, so the ini and the preload describe the same frames. isJpeg
 * decides the opaque starting fill, the alpha flag and which encoder runs, so all three agree for
 * a given path.
 */
#include "SpriteFiles.h"

#include "core/ByteBuffer.h"
#include "core/FormatString.h"
#include "core/MemoryIniFile.h"
#include "media/MemoryImageFile.h"

#include <cstring>
#include <stdexcept>

SpriteFiles::Drawn SpriteFiles::draw(const SpriteRecipe& recipe)
{
    // For a JPEG path the sheet starts opaque black, because the saved file keeps no alpha and
    // transparent pixels would lose their meaning.
    SpriteSheet sheet(recipe.width, recipe.height, isJpeg(recipe.path));
    recipe.draw(sheet);
    Drawn drawn;
    drawn.path = recipe.path;
    drawn.width = sheet.width();
    drawn.height = sheet.height();
    drawn.bgra = sheet.straightBgra();
    drawn.frames = sheet.frames();
    // A recipe that placed no frames gets one frame over the whole picture with no origin
    // adjustment: a 64x32 sheet gives {0, 0, 64, 32, 0, 0}.
    if (drawn.frames.empty())
        drawn.frames.push_back({0, 0, drawn.width, drawn.height, 0, 0});
    return drawn;
}

bool SpriteFiles::isJpeg(const std::string& path)
{
    // The game's image reader picks TGA first, then BMP, then JPEG.
    return path.find(".tga") == std::string::npos && path.find(".bmp") == std::string::npos &&
           path.find(".jpg") != std::string::npos;
}

Texture::SpriteTable SpriteFiles::spriteTable(const Drawn& drawn)
{
    Texture::SpriteTable table;
    table.imageWidth = drawn.width;
    table.imageHeight = drawn.height;
    // Uses the same test as the encoder: false for a JPEG path, true for everything written as
    // TGA.
    table.bAlpha = !isJpeg(drawn.path);
    for (const SpriteSheet::Frame& frame : drawn.frames)
        table.frames.push_back(
            {frame.left, frame.top, frame.width, frame.height, frame.originAdjustX, frame.originAdjustY});
    return table;
}

std::vector<uint8_t> SpriteFiles::iniBytes(const Texture::SpriteTable& table)
{
    // Starting from an empty buffer means the ini holds only the sections written below, numbered
    // from 0 in frame order ("Skin 0", "Skin 1", ...).
    const ByteBuffer empty;
    MemoryIniFile ini(empty);
    for (size_t k = 0; k < table.frames.size(); ++k) {
        const Texture::Frame& frame = table.frames[k];
        const std::u16string section = formatString(u"Skin %d", int32_t(k));
        ini.setInt(section, u"left", frame.left);
        ini.setInt(section, u"top", frame.top);
        ini.setInt(section, u"width", frame.width);
        ini.setInt(section, u"height", frame.height);
        // Optional keys: the game takes 0 when they are missing.
        if (frame.originAdjustX != 0)
            ini.setInt(section, u"origin_adjust_x", frame.originAdjustX);
        if (frame.originAdjustY != 0)
            ini.setInt(section, u"origin_adjust_y", frame.originAdjustY);
    }
    const std::string text = ini.toFileBytes();
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<SpriteFiles::File> SpriteFiles::encode(const Drawn& drawn)
{
    MemoryImageFile image(drawn.width, drawn.height);
    image.bAlpha = !isJpeg(drawn.path);
    std::memcpy(image.pImageData, drawn.bgra.data(), drawn.bgra.size());
    std::vector<uint8_t> picture = isJpeg(drawn.path) ? image.encodeJPG(kJpegQuality) : image.encodeTGA();
    // An empty encoding is treated as failure and stops the run with the path in the message.
    if (picture.empty())
        throw std::runtime_error(drawn.path + ": the image format cannot hold this picture");
    const Texture::SpriteTable table = spriteTable(drawn);
    const std::string iniPath = drawn.path + ".ini";
    // For "gfx/coin.tga" this gives "gfx/coin.tga", "gfx/coin.tga.ini" and
    // "gfx/coin.tga.ini.preload".
    return {{drawn.path, std::move(picture)}, {iniPath, iniBytes(table)},
            {iniPath + ".preload", Texture::encodeSpriteTable(table)}};
}
