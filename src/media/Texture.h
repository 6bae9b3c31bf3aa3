#pragma once
// An image as the drawing device holds it, cut into skins: one per frame of
// its sprite table, named "<texture>:<frame>" by the resource index.
//
// The sprite table sits beside the image in a companion ini ("x.tga.ini", one
// "Skin k" section per frame); archive builds carry it, with the image's size,
// as a small binary record ("x.tga.ini.preload"), so that start-up learns the
// size and frames of every texture without decoding a single image.
//
// Three device limits stay hidden from the skins' users: an image larger than
// the allowed texture size is halved until it fits (same size on screen) or
// split into bordered tiles under one tiled skin; on 16-bit displays images
// are dithered first; the device texture is made on first use, dropped when
// unused or when the device is lost, and made again from the image next time.

#include "core/ByteBuffer.h"
#include "core/KivBase.h"
#include "media/IntPoint.h"
#include "media/IntRect.h"
#include "media/VertexBuffer.h"
#include "platform/GraphicsBackend.h"

#include <string>
#include <vector>

class MemoryImageFile;
class MemoryIniFile;
class Skin;

class Texture : public KivBase, public DrawableTexture {
public:
    KIV_DECLARE_CLASS()

    enum Flags {
        FORCE_ALPHA = 1,      // blend even an image without alpha
        HALVE_TO_FIT = 2,     // halve a large image instead of tiling it
        ALLOW_512 = 4,        // 512 pixels allowed where the device takes 256
        KEEP_SOURCE = 8,      // keep the image in memory
        NEVER_DITHER = 0x10,  // not even on 16-bit displays
    };

    // One frame of a sprite table, in image pixels.
    struct Frame {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t originAdjustX = 0;
        int32_t originAdjustY = 0;
    };

    // A sprite table with the size and alpha of its image, as the record
    // (and the ".preload" file) holds it.
    struct SpriteTable {
        int32_t imageWidth = 0;
        int32_t imageHeight = 0;
        bool bAlpha = false;
        std::vector<Frame> frames;
    };

    // The texture of the image at path, with its skins; the device texture
    // comes later, at first use, unless loading is not deferred.
    Texture(int flags, const std::u16string& path);
    // An image-less texture of this size with one skin over it.
    Texture(int width, int height, int flags);
    ~Texture() override;

    // Sets the sizes and, unless sizesOnly, makes the device texture.
    void createEmptyTexture(int w, int h, int textureFlags, bool sizesOnly);
    void bind() override;
    bool hasAlpha() const override { return bAlpha; }
    // Makes the device textures and fills them, unless they exist.
    void ensureLoaded();
    // Copies the image's rectangle (whole by default) to destPoint (the
    // rectangle's corner by default) of the device texture.
    void copyImageData(MemoryImageFile& image, const IntRect* sourceRect = nullptr,
                       const IntPoint* destPoint = nullptr);
    MemoryImageFile* getSavedSourceData();

    void onKIVmodeChange(int oldMode, int newMode) override;
    void purgeIfUnused() override;

    // The sprite table of the image at path: from the image and its ini when
    // files come from the disk (writing the record when archives are being
    // made), else from the ".preload" record in the archives.
    static SpriteTable loadSpriteTable(const std::u16string& path, bool bForceDisk);
    // The record's bytes and back. A record that is short, announces more
    // frames than it holds, or describes an impossible image is damaged: the
    // game ends with a report naming the file.
    static std::vector<uint8_t> encodeSpriteTable(const SpriteTable& table);
    static SpriteTable decodeSpriteTable(const uint8_t* bytes, size_t size, const std::u16string& fileName);
    // The same reading without ending the game: fault says what is damaged,
    // and stays empty for a sound record.
    static SpriteTable readSpriteTable(const uint8_t* bytes, size_t size, std::u16string& fault);
    // One frame per section "Skin 0", "Skin 1", ...: left, top, width and
    // height must be there, the origin adjustments may.
    static void readFramesFromIni(MemoryIniFile& ini, SpriteTable& table);
    // A frame whose far edges no 32-bit number can hold describes no picture.
    static std::u16string findFrameFault(const SpriteTable& table);

    // The texture memory held by device textures, in bytes.
    static int32_t residentTextureBytes;

    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    std::vector<Skin*> skins;
    bool bAlpha = true;
    KivBase* tileHolder = nullptr;
    std::u16string name;
    int32_t lastUsedFrame = 0;
    int32_t realWidth = 0;
    int32_t realHeight = 0;
    int32_t scaleFactor = 1;
    MemoryImageFile* pSavedSourceData = nullptr;
    std::u16string sourceName;
    int32_t flags = 0;
    bool bForceDisk = false;
    GraphicsBackend::Handle dxTexture = 0;
    // A tile whose part of the image (its border included) has no pixel with
    // any alpha: it would draw nothing, so it is not drawn and keeps no device
    // texture. Decided each time the image is loaded.
    bool bBlank = false;
    // Whether a pixel that maps into texel (x, y) of this tile may show
    // something: whether any texel the device may read for it (that texel and
    // its neighbours, across the tile's edges too, as a texture repeats) has
    // some alpha. Decided from the image each time it is loaded, which
    // changes coverStamp; before that (stamp 0) every pixel may show, and a
    // blank tile shows none. Answered for texels left to right - 1 of row y
    // at once, into out[0] onwards (1 where something may show): a skin asks
    // for every texel it covers.
    void mayShowAround(int32_t y, int32_t left, int32_t right, uint8_t* out) const;
    uint32_t coverStamp = 0;

private:
    // How an image is split: steps between tile origins and the border each
    // tile keeps on the sides of a split direction.
    struct TileGrid {
        int32_t stepX = 0;
        int32_t stepY = 0;
        int32_t borderX = 0;
        int32_t borderY = 0;
    };

    void createSkinsFromTable(const SpriteTable& table);
    void splitIntoTiles(int imageWidth, int imageHeight);
    TileGrid tileGrid() const;
    Texture* tileAt(int index) const;
    int tileCount() const;
    bool hasDeviceTextures() const;
    void createDeviceTextures();
    void loadImageData();
    void copyIntoTiles(MemoryImageFile& image);
    // For a tile the image was copied into, row after row: whether each texel
    // has some alpha (a texel nothing was copied to is clear, as the device
    // made it). Empty otherwise: every pixel may show.
    std::vector<bool> texelsThatMayShow;
    static bool isTransparent(MemoryImageFile& image, const IntRect& rect);
    void releaseDeviceTexture();
    bool isTile() const;

    // The image size of the sprite table; tiles are cut from it.
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
};
