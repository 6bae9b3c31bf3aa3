/*
 * Loads images as device textures and cuts them into skins, one per frame of a sprite table.
 * Construction reads the table, either from the image and its ini or, in archive mode, from a
 * binary .preload record, and sizes the texture. It then keeps the texture whole, halves it until
 * it fits, or splits it into bordered tile textures under tileHolder with one TiledSkin per frame.
 * ensureLoaded makes the device textures and fills them through loadImageData and copyImageData.
 * bind counts use per frame; purgeIfUnused and a paused-to-frozen mode change drop the device
 * texture, which the next bind makes and fills again.
 */
#include "media/Texture.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/FileStream.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/LittleEndian.h"
#include "core/MemoryFile.h"
#include "core/MemoryIniFile.h"
#include "media/KivGraphics.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/TiledSkin.h"

#include <algorithm>
#include <cstdint>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Texture, KivBase)

int32_t Texture::residentTextureBytes = 0;

namespace {

// Record layout: a 20-byte header holding the word 1, the width at 4, the height at 8, an alpha
// byte at 12 and the frame count at 16, then 24 bytes per frame as six little-endian words. Two
// frames make 20 + 48 = 68 bytes.
constexpr size_t kRecordHeaderBytes = 20;
constexpr size_t kRecordFrameBytes = 24;
// The device's texture side when it only takes small textures, and the
// larger side some textures may ask for.
constexpr int32_t kSmallTextureSide = 256;
// createEmptyTexture rounds simulated sides up to multiples of kSmallTextureSide, then caps them
// at one of these two.
constexpr int32_t kLargeTextureSide = 512;
// Counts the loads of tiles, so that each decision of what a tile shows has
// its own stamp.
uint32_t lastCoverStamp = 0;

FileManager& textureFileManager()
{
    FileManager* files = FileManager::active();
    // Every call that reaches files needs an active file manager; there is no fallback.
    KIV_ASSERT(files);
    return *files;
}

KivGraphics& textureGraphics()
{
    KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics);
    return *graphics;
}

int32_t currentFrame()
{
    // Without a core every frame is 0, so bind never counts a use and purgeIfUnused keeps the
    // texture (0 < -1 is false).
    return kivCore ? kivCore->frameCounter : 0;
}

// Runs work with the file manager's disk switch set as asked, then puts the
// switch back.
template <typename Work>
auto withForceDisk(bool bForceDisk, Work work)
{
    FileManager& files = textureFileManager();
    // The old setting is saved so that nested calls restore the caller's choice; work's result is
    // returned as it is.
    const bool bWasForcingDisk = files.bForceDisk;
    files.bForceDisk = bForceDisk;
    auto result = work();
    files.bForceDisk = bWasForcingDisk;
    return result;
}

int32_t clampToStep(int32_t value, int32_t step)
{
    // Used for cell edges: a frame edge before the tile becomes 0, and one past it becomes the
    // step.
    return std::clamp(value, 0, step);
}

std::u16string skinSection(int index)
{
    return formatString(u"Skin %d", index);
}

}  // namespace

// --- sprite tables ---------------------------------------------------------------

std::vector<uint8_t> Texture::encodeSpriteTable(const SpriteTable& table)
{
    // Zero-filled, so the three bytes after the alpha byte stay 0.
    std::vector<uint8_t> bytes(kRecordHeaderBytes + kRecordFrameBytes * table.frames.size(), 0);
    writeLittleEndian32(bytes.data(), 1);
    writeLittleEndian32(bytes.data() + 4, uint32_t(table.imageWidth));
    writeLittleEndian32(bytes.data() + 8, uint32_t(table.imageHeight));
    bytes[12] = table.bAlpha ? 1 : 0;
    writeLittleEndian32(bytes.data() + 16, uint32_t(table.frames.size()));
    uint8_t* out = bytes.data() + kRecordHeaderBytes;
    for (const Frame& frame : table.frames) {
        // Fields go out in the same order that readSpriteTable reads them back.
        const int32_t fields[6] = {frame.left,   frame.top,           frame.width,
                                   frame.height, frame.originAdjustX, frame.originAdjustY};
        for (int32_t field : fields) {
            writeLittleEndian32(out, uint32_t(field));
            out += 4;
        }
    }
    return bytes;
}

Texture::SpriteTable Texture::readSpriteTable(const uint8_t* bytes, size_t size, std::u16string& fault)
{
    SpriteTable table;
    // Shorter than the header, so nothing can be read; the table stays empty with sizes 0.
    if (size < kRecordHeaderBytes) {
        fault = formatString(u"%d bytes is too short.", int32_t(size));
        return table;
    }
    table.imageWidth = int32_t(readLittleEndian32(bytes + 4));
    table.imageHeight = int32_t(readLittleEndian32(bytes + 8));
    table.bAlpha = bytes[12] != 0;
    // The product is taken in 64 bits so that 70000x70000 cannot wrap; a non-positive side counts
    // as 0 and is rejected.
    const int64_t side = table.imageWidth > 0 && table.imageHeight > 0 ? int64_t(table.imageWidth) * table.imageHeight : 0;
    if (side <= 0 || side > MemoryImageFile::kLargestPixelCount) {
        fault = formatString(u"an image of %dx%d pixels.", table.imageWidth, table.imageHeight);
        return table;
    }
    const uint32_t frameCount = readLittleEndian32(bytes + 16);
    // Dividing the remaining space, rather than multiplying the count, keeps a huge count from
    // overflowing: 68 bytes hold at most (68 - 20) / 24 = 2 frames.
    if (frameCount > (size - kRecordHeaderBytes) / kRecordFrameBytes) {
        fault = formatString(u"%u frames in %d bytes.", frameCount, int32_t(size));
        return table;
    }
    table.frames.resize(frameCount);
    const uint8_t* in = bytes + kRecordHeaderBytes;
    for (Frame& frame : table.frames) {
        int32_t* fields[6] = {&frame.left,   &frame.top,           &frame.width,
                              &frame.height, &frame.originAdjustX, &frame.originAdjustY};
        for (int32_t* field : fields) {
            *field = int32_t(readLittleEndian32(in));
            in += 4;
        }
    }
    // Frames are kept even when fault is set, so a caller still gets the values that were read.
    fault = findFrameFault(table);
    return table;
}

Texture::SpriteTable Texture::decodeSpriteTable(const uint8_t* bytes, size_t size, const std::u16string& fileName)
{
    std::u16string fault;
    SpriteTable table = readSpriteTable(bytes, size, fault);
    if (!fault.empty())
        KIV_ERROR(u"The sprite table '%s' is damaged: %s", fileName, fault);
    return table;
}

void Texture::readFramesFromIni(MemoryIniFile& ini, SpriteTable& table)
{
    // The number of sections decides how many frames are read, and each is looked up as Skin k,
    // with k counting from 0.
    const int32_t count = ini.sectionCount();
    for (int k = 0; k < count; ++k) {
        const std::u16string section = skinSection(k);
        Frame frame;
        frame.left = ini.getInt(section, u"left");
        frame.top = ini.getInt(section, u"top");
        frame.width = ini.getInt(section, u"width");
        frame.height = ini.getInt(section, u"height");
        // An adjustment stays 0 when its key is absent.
        if (ini.hasKey(section, u"origin_adjust_x"))
            frame.originAdjustX = ini.getInt(section, u"origin_adjust_x");
        if (ini.hasKey(section, u"origin_adjust_y"))
            frame.originAdjustY = ini.getInt(section, u"origin_adjust_y");
        table.frames.push_back(frame);
    }
}

std::u16string Texture::findFrameFault(const SpriteTable& table)
{
    for (size_t k = 0; k < table.frames.size(); ++k) {
        const Frame& frame = table.frames[k];
        // The far edges must be numbers too.
        const int64_t right = int64_t(frame.left) + frame.width;
        const int64_t bottom = int64_t(frame.top) + frame.height;
        if (right < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX)
            return formatString(u"frame %d reaches beyond any image.", int32_t(k));
    }
    return {};
}

Texture::SpriteTable Texture::loadSpriteTable(const std::u16string& path, bool bForceDisk)
{
    FileManager& files = textureFileManager();
    const std::u16string iniName = path + u".ini";
    const std::u16string preloadName = iniName + u".preload";

    // In archive mode the image is not decoded at all: its size, alpha and frames come from the
    // record alone.
    if (files.bUseWad && !bForceDisk) {
        MemoryFile record(0, preloadName);
        return decodeSpriteTable(record.buffer.pData, record.buffer.size, preloadName);
    }

    SpriteTable table;
    {
        // The image lives only in this block, so its pixels are freed before the ini is read.
        MemoryImageFile image(0, path);
        table.imageWidth = image.width;
        table.imageHeight = image.height;
        table.bAlpha = image.bAlpha;
    }
    if (files.exists(iniName)) {
        // The ini is always read from disk, whatever the caller's switch says.
        MemoryIniFile ini = withForceDisk(true, [&] { return MemoryIniFile(iniName); });
        readFramesFromIni(ini, table);
        const std::u16string fault = findFrameFault(table);
        if (!fault.empty())
            KIV_ERROR(u"The sprite table '%s' is damaged: %s", iniName, fault);
    } else {
        // Without an ini, the whole image becomes one frame.
        table.frames.push_back({0, 0, table.imageWidth, table.imageHeight, 0, 0});
    }

    // The record is written only for tables read from disk while archives are being built, under
    // the name the archive branch above reads.
    if (files.bCreateWad && !files.bForceDisk) {
        const std::vector<uint8_t> bytes = encodeSpriteTable(table);
        if (!FileStream::writeWholeFile(preloadName, bytes.data(), uint32_t(bytes.size())))
            KIV_ERROR(u"Could not write '%s'.", preloadName);
        MemoryFile recorded(0, preloadName);
    }
    return table;
}

// --- construction ----------------------------------------------------------------

Texture::Texture(int textureFlags, const std::u16string& path)
    : sourceName(path), flags(textureFlags), bForceDisk(textureFileManager().bForceDisk)
{
    // Tiles become children of this holder, so tileCount and tileAt walk its children, and isTile
    // recognises a tile by its grandparent.
    tileHolder = new KivBase;
    addChild(tileHolder);

    // The disk switch captured at construction is reused by loadImageData, so later loads read
    // from the same place.
    const SpriteTable table = loadSpriteTable(sourceName, bForceDisk);
    imageWidth = table.imageWidth;
    imageHeight = table.imageHeight;
    bAlpha = table.bAlpha || (flags & FORCE_ALPHA);
    // Only the sizes are set here; ensureLoaded makes the device texture later.
    createEmptyTexture(imageWidth, imageHeight, flags, true);

    // Without simulated small-texture hardware realWidth equals imageWidth, so only that mode can
    // reach the halving or tiling branches.
    if (realWidth >= imageWidth && realHeight >= imageHeight) {
        createSkinsFromTable(table);
    } else if (flags & HALVE_TO_FIT) {
        int32_t w = imageWidth;
        int32_t h = imageHeight;
        // Example with a 256 cap: 1024x600 becomes 512x300, then 256x150, leaving scaleFactor 4
        // and width 256 * 4 = 1024, the on-screen size of the full image.
        while (realWidth < w || realHeight < h) {
            w /= 2;
            h /= 2;
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        createSkinsFromTable(table);
    } else {
        createSkinsFromTable(table);
        // Skins are made first, because splitIntoTiles turns each frame quad into a tiled skin and
        // deletes the quads.
        splitIntoTiles(imageWidth, imageHeight);
    }

    // Opened DEFERRED; getSavedSourceData unpurges it whenever its pixels are not resident.
    if (flags & KEEP_SOURCE)
        pSavedSourceData = new MemoryImageFile(MemoryFile::DEFERRED, sourceName);
    // Without a core, loading is deferred: the file is only checked now, and the device texture
    // waits for the first bind.
    const bool bDeferredLoading = kivCore ? kivCore->bDeferredLoading : true;
    if (bDeferredLoading)
        textureFileManager().verifyFile(sourceName);
    else
        ensureLoaded();
}

Texture::Texture(int w, int h, int textureFlags) : flags(textureFlags)
{
    tileHolder = new KivBase;
    addChild(tileHolder);
    // With sizesOnly there is no device texture yet; the first bind or copyImageData makes it.
    createEmptyTexture(w, h, flags, true);
    // Under simulated small textures, a size above the cap fails here, since this constructor
    // never tiles.
    KIV_ASSERT(realWidth >= requestedWidth);
    KIV_ASSERT(realHeight >= requestedHeight);
    if (flags & KEEP_SOURCE)
        pSavedSourceData = new MemoryImageFile(realWidth, realHeight);
    Quad* quad = new Quad;
    quad->pTexture = this;
    // The one quad covers the requested size, not the rounded-up device size.
    quad->setSourceRect({0, 0, requestedHeight, requestedWidth});
    skins.push_back(quad);
}

Texture::~Texture()
{
    // Skins are deleted here; the tile textures are not.
    delete pSavedSourceData;
    for (Skin* skin : skins)
        delete skin;
    // This also takes the texture's bytes off residentTextureBytes.
    releaseDeviceTexture();
}

void Texture::createEmptyTexture(int w, int h, int textureFlags, bool sizesOnly)
{
    width = realWidth = requestedWidth = w;
    height = realHeight = requestedHeight = h;
    // Example: a width of 300 rounds up to 512, and the cap then leaves 512 with ALLOW_512 and 256
    // without. A side of 100 also becomes 256.
    if (textureGraphics().bSimulate256x256TextureHW) {
        const int32_t cap = (textureFlags & ALLOW_512) ? kLargeTextureSide : kSmallTextureSide;
        realWidth = std::min(((w - 1) / kSmallTextureSide + 1) * kSmallTextureSide, cap);
        realHeight = std::min(((h - 1) / kSmallTextureSide + 1) * kSmallTextureSide, cap);
    }
    if (!sizesOnly) {
        dxTexture = textureGraphics().device.createTexture(realWidth, realHeight);
        if (!dxTexture)
            KIV_ERROR(u"The device could not make a texture of %dx%d pixels.", realWidth, realHeight);
        // Counted as four bytes per texel of the device size. releaseDeviceTexture subtracts the
        // same product, so realWidth and realHeight must not change while dxTexture exists.
        residentTextureBytes += realWidth * realHeight * 4;
    }
    // This undoes the constructor's halving: width, height and scaleFactor return to the device
    // size and 1, so loadImageData halves again.
    width = realWidth;
    height = realHeight;
    scaleFactor = 1;
}

// Each frame becomes a quad; odd sizes put the origin on the pixel grid half a
// pixel towards the top left, and the table's adjustments move it further.
void Texture::createSkinsFromTable(const SpriteTable& table)
{
    for (const Frame& frame : table.frames) {
        Quad* quad = new Quad;
        quad->pTexture = this;
        quad->updateSize();
        if (frame.width % 2 != 0)
            quad->origin.x -= 0.5f;
        if (frame.height % 2 != 0)
            quad->origin.y += 0.5f;
        quad->origin.x -= float(frame.originAdjustX);
        quad->origin.y += float(frame.originAdjustY);
        quad->sourceRect = {frame.left, frame.top, frame.top + frame.height, frame.left + frame.width};
        // width is the device size, or after halving the full image size, so frames given in image
        // pixels map to the right fraction: a frame ending at 512 of a 1024 image halved to 256
        // gives 0.5.
        quad->uvRect = {float(frame.left) / float(width), float(frame.top) / float(height),
                        float(frame.left + frame.width) / float(width), float(frame.top + frame.height) / float(height)};
        quad->updateSize();
        skins.push_back(quad);
    }
}

// --- tiles -------------------------------------------------------------------------

Texture::TileGrid Texture::tileGrid() const
{
    TileGrid grid;
    // A side that fits is one tile with no border. A split side steps by two less than the device
    // size, keeping one border texel on each side. Example: 600x300 under a 256 cap gives steps of
    // 254 and borders of 1 both ways.
    grid.stepX = realWidth >= imageWidth ? realWidth : realWidth - 2;
    grid.borderX = realWidth >= imageWidth ? 0 : 1;
    grid.stepY = realHeight >= imageHeight ? realHeight : realHeight - 2;
    grid.borderY = realHeight >= imageHeight ? 0 : 1;
    return grid;
}

int Texture::tileCount() const
{
    int count = 0;
    for (KivBase* tile = tileHolder->getFirstChild(); tile; tile = static_cast<KivBase*>(tile->pNext))
        ++count;
    return count;
}

Texture* Texture::tileAt(int index) const
{
    KivBase* tile = tileHolder->getFirstChild();
    // Past the last tile this yields null.
    for (int i = 0; tile && i < index; ++i)
        tile = static_cast<KivBase*>(tile->pNext);
    return static_cast<Texture*>(tile);
}

void Texture::splitIntoTiles(int w, int h)
{
    const TileGrid grid = tileGrid();
    if (grid.stepX <= 0 || grid.stepY <= 0)
        KIV_ERROR(u"The texture '%s' cannot be split into tiles of %dx%d pixels.", sourceName, realWidth, realHeight);
    std::vector<Texture*> tiles;
    // Tiles are made row by row, so the tile in column c and row r sits at index r * tilesPerRow +
    // c, the order copyIntoTiles walks. Example: 600x300 with step 254 gives x0 0, 254, 508 and y0
    // 0, 254, six tiles in all.
    for (int32_t y0 = 0; y0 < h; y0 += grid.stepY) {
        for (int32_t x0 = 0; x0 < w; x0 += grid.stepX) {
            // A tile keeps the 512-pixel allowance that sized it, or it could
            // not be as large as the texture it stands for.
            Texture* tile = new Texture(realWidth, realHeight, flags & ALLOW_512);
            tileHolder->addChild(tile);
            tile->name = formatString(u"%s@(%d,%d)", sourceName, x0, y0);
            tile->bAlpha = bAlpha;
            tiles.push_back(tile);
        }
    }
    // (600 - 1) / 254 + 1 = 3 for the example above, matching the columns made.
    const int32_t tilesPerRow = (w - 1) / grid.stepX + 1;

    std::vector<Skin*> tiledSkins;
    for (size_t k = 0; k < skins.size(); ++k) {
        const Quad& frame = *static_cast<Quad*>(skins[k]);
        const IntRect& rect = frame.sourceRect;
        // A frame must lie on the image for its cells to name existing tiles.
        if (rect.left < 0 || rect.top < 0 || rect.right > w || rect.bottom > h || rect.width() <= 0 ||
            rect.height() <= 0)
            KIV_ERROR(u"Frame %d of the texture '%s' lies outside its %dx%d image.", int32_t(k), sourceName, w, h);
        // c0 and r0 are the first tile column and row the frame touches; columns and rows count
        // through the tile that holds its last pixel.
        const int32_t c0 = rect.left / grid.stepX;
        const int32_t r0 = rect.top / grid.stepY;
        const int32_t columns = (rect.right - 1) / grid.stepX - c0 + 1;
        const int32_t rows = (rect.bottom - 1) / grid.stepY - r0 + 1;
        TiledSkin* tiled = new TiledSkin(columns, rows);
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                Texture* tile = tiles[size_t((r0 + r) * tilesPerRow + (c0 + c))];
                const int32_t tileX = (c0 + c) * grid.stepX;
                const int32_t tileY = (r0 + r) * grid.stepY;
                IntRect cellRect;
                // Example with step 254 and border 1: a frame from x 200 to 400 spans two columns,
                // reading tile 0 from 201 to 255 and tile 1 from 1 to 147; the added 1 skips the
                // left border.
                cellRect.left = clampToStep(rect.left - tileX, grid.stepX) + grid.borderX;
                cellRect.right = clampToStep(rect.right - tileX, grid.stepX) + grid.borderX;
                cellRect.top = clampToStep(rect.top - tileY, grid.stepY) + grid.borderY;
                cellRect.bottom = clampToStep(rect.bottom - tileY, grid.stepY) + grid.borderY;
                Quad* cell = new Quad;
                cell->pTexture = tile;
                cell->setSourceRect(cellRect);
                // Each cell is also a skin of its tile, so the tile's destructor deletes it.
                tile->skins.push_back(cell);
                tiled->cells[size_t(r * columns + c)] = cell;
            }
        }
        tiled->layout();
        // The tiled skin copies the frame quad's origin, because the quads are deleted below.
        tiled->origin = frame.origin;
        tiledSkins.push_back(tiled);
    }
    // Replacing the list keeps its order, so frame k is still skins[k].
    for (Skin* skin : skins)
        delete skin;
    skins = std::move(tiledSkins);
}

bool Texture::isTile() const
{
    KivBase* holder = getParent();
    KivBase* owner = holder ? holder->getParent() : nullptr;
    // A tile is a child of a Texture's tileHolder, so its grandparent is that Texture.
    return owner && owner->isKindOf(&Texture::classRecord);
}

// --- the device texture ------------------------------------------------------------

void Texture::bind()
{
    // Loading before binding brings a dropped texture back the moment it is drawn.
    ensureLoaded();
    textureGraphics().device.setTexture(dxTexture);
    if (kivCore)
        kivCore->counters.noteTextureBind(dxTexture);
    const int32_t frame = currentFrame();
    // The counters grow once per texture per frame, however many binds happen.
    if (lastUsedFrame < frame) {
        if (kivCore) {
            ++kivCore->counters.texturesUsed;
            kivCore->counters.texelsUsed += realWidth * realHeight;
        }
        lastUsedFrame = frame;
    }
}

void Texture::ensureLoaded()
{
    if (isTile()) {
        // A tile loads its whole owner, since one image fills all the tiles.
        static_cast<Texture*>(getParent()->getParent())->ensureLoaded();
        return;
    }
    if (hasDeviceTextures())
        return;
    createDeviceTextures();
    // The device textures come first: copyImageData calls ensureLoaded, which then finds them and
    // returns.
    loadImageData();
}

// A split texture has no device texture of its own: it is loaded when every
// tile that shows something has one (a tile may have been dropped alone while
// unused).
bool Texture::hasDeviceTextures() const
{
    if (tileCount() == 0)
        return dxTexture != 0;
    for (KivBase* child = tileHolder->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        const Texture& tile = *static_cast<Texture*>(child);
        if (!tile.dxTexture && !tile.bBlank)
            return false;
    }
    return true;
}

void Texture::createDeviceTextures()
{
    if (tileCount() == 0 && !dxTexture)
        createEmptyTexture(requestedWidth, requestedHeight, flags, false);
    for (KivBase* tile = tileHolder->getFirstChild(); tile; tile = static_cast<KivBase*>(tile->pNext))
        static_cast<Texture*>(tile)->createDeviceTextures();
}

void Texture::loadImageData()
{
    // A texture with neither an image nor kept data keeps whatever its new device texture holds.
    if (sourceName.empty() && !pSavedSourceData)
        return;
    MemoryImageFile* decoded = nullptr;
    MemoryImageFile* image = nullptr;
    if (!sourceName.empty()) {
        decoded = withForceDisk(bForceDisk, [&] { return new MemoryImageFile(0, sourceName); });
        const int32_t depth = kivCore ? kivCore->ditherDepth : 0;
        // Dithering happens only on a back buffer of 16 bits or less; a depth other than 15 or 12
        // leaves the image as decoded.
        if (textureGraphics().backBufferBits <= 16 && !(flags & NEVER_DITHER)) {
            if (depth == 15)
                decoded->ditherDiffusion15bpp();
            else if (depth == 12)
                decoded->ditherDiffusion12bpp();
        }
        image = decoded;
    } else {
        image = getSavedSourceData();
    }

    // These are the constructor's three cases, now applied to the pixels. createEmptyTexture has
    // just reset scaleFactor to 1, so the halving counts from 1 again.
    if (realWidth >= image->width && realHeight >= image->height) {
        copyImageData(*image);
    } else if (flags & HALVE_TO_FIT) {
        while (image->width > realWidth || image->height > realHeight) {
            // Without a sourceName, the image halved here is the kept image itself.
            image->halveSize();
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        copyImageData(*image);
    } else {
        copyIntoTiles(*image);
    }
    // Only the decoded file is deleted; kept data stays owned by pSavedSourceData.
    delete decoded;
}

// Each tile takes its part of the image with a border of one pixel on the
// split sides, repeating the image's edge (and corner) where the border falls
// outside it. What each texel may show is noted on the way.
void Texture::copyIntoTiles(MemoryImageFile& image)
{
    const TileGrid grid = tileGrid();
    const int32_t w = image.width;
    const int32_t h = image.height;
    int index = 0;
    const int count = tileCount();
    // Walks the grid in the order splitIntoTiles made the tiles; index < count stops early if
    // there are fewer tiles.
    for (int32_t y0 = 0; y0 < imageHeight && index < count; y0 += grid.stepY) {
        for (int32_t x0 = 0; x0 < imageWidth && index < count; x0 += grid.stepX) {
            Texture& tile = *tileAt(index++);
            // Example for 600x300 with step 254: the tile at x0 508 asks for columns 507 to 601,
            // clamped below to 600. The tile at x0 0 asks from -1, so dest.x becomes 1 and texel 0
            // is kept for the border.
            IntRect source{x0 - grid.borderX, y0 - grid.borderY, std::min(h, y0 + grid.stepY) + grid.borderY,
                           std::min(w, x0 + grid.stepX) + grid.borderX};
            IntPoint dest{0, 0};
            if (source.left < 0) {
                source.left = 0;
                dest.x = 1;
            }
            if (source.top < 0) {
                source.top = 0;
                dest.y = 1;
            }
            source.right = std::min(source.right, w);
            source.bottom = std::min(source.bottom, h);
            // Reset before any continue, so every visited tile gets a fresh stamp and loses its
            // old map.
            tile.bBlank = false;
            tile.coverStamp = ++lastCoverStamp;
            tile.texelsThatMayShow.clear();
            if (source.width() <= 0 || source.height() <= 0)
                continue;  // the image is smaller than its sprite table said
            // The borders below repeat pixels of the source rectangle, so it
            // holds everything the tile shows.
            if (isTransparent(image, source)) {
                tile.bBlank = true;
                tile.releaseDeviceTexture();
                continue;
            }
            // All texels start clear, like a fresh device texture; copy marks the ones that
            // receive pixels.
            tile.texelsThatMayShow.assign(size_t(tile.realWidth) * size_t(tile.realHeight), false);
            auto copy = [&](const IntRect& from, const IntPoint& to) {
                tile.copyImageData(image, &from, &to);
                for (int32_t y = from.top; y < from.bottom; ++y) {
                    const UColor* row = image.row(y);
                    // Image row y lands in tile row to.y + (y - from.top), starting at column
                    // to.x.
                    const size_t first = size_t(to.y + y - from.top) * size_t(tile.realWidth) + size_t(to.x);
                    for (int32_t x = from.left; x < from.right; ++x)
                        tile.texelsThatMayShow[first + size_t(x - from.left)] = (row[x] >> 24) != 0;
                }
            };
            copy(source, dest);

            // The repeated columns and rows, and the corners where they meet.
            struct Repeat {
                // The tile column or row that is written.
                int32_t inTile;
                // The image column or row repeated into it.
                int32_t fromImage;
            };
            const IntRect copied = source;
            const IntPoint at = dest;
            const int32_t copiedRight = at.x + copied.width();
            const int32_t copiedBottom = at.y + copied.height();
            std::vector<Repeat> columns, rows;
            // A clipped left border repeats image column 0 into texel column 0.
            if (at.x == 1)
                columns.push_back({0, 0});
            // Example: the last tile at x0 508 of a 600-wide image copies 93 columns to 0..92, so
            // image column 599 is repeated into column 93.
            if (std::min(w, x0 + grid.stepX) + grid.borderX > w && copiedRight < tile.realWidth)
                columns.push_back({copiedRight, w - 1});
            if (at.y == 1)
                rows.push_back({0, 0});
            if (std::min(h, y0 + grid.stepY) + grid.borderY > h && copiedBottom < tile.realHeight)
                rows.push_back({copiedBottom, h - 1});
            for (const Repeat& column : columns)
                copy(IntRect{column.fromImage, copied.top, copied.bottom, column.fromImage + 1},
                     IntPoint{column.inTile, at.y});
            for (const Repeat& row : rows)
                copy(IntRect{copied.left, row.fromImage, row.fromImage + 1, copied.right}, IntPoint{at.x, row.inTile});
            // Corners take the single pixel where a repeated column and a repeated row meet.
            for (const Repeat& column : columns)
                for (const Repeat& row : rows)
                    copy(IntRect{column.fromImage, row.fromImage, row.fromImage + 1, column.fromImage + 1},
                         IntPoint{column.inTile, row.inTile});
        }
    }
}

void Texture::mayShowAround(int32_t y, int32_t left, int32_t right, uint8_t* out) const
{
    // A span with right at or before left yields nothing.
    const size_t count = size_t(std::max(right - left, 0));
    if (bBlank || texelsThatMayShow.empty() || realWidth <= 0 || realHeight <= 0) {
        // Before any load, with an empty map, everything may show; a blank tile shows nothing.
        std::fill_n(out, count, uint8_t(bBlank ? 0 : 1));
        return;
    }
    // Wraps into [0, side) for negative values too: texel -1 of a side of 256 is 255.
    auto wrap = [](int32_t texel, int32_t side) { return ((texel % side) + side) % side; };
    // Whether column left - 1 + i of the three rows around y holds some
    // alpha, then each texel from its column and the two beside it.
    std::vector<uint8_t> columns(count + 2, 0);
    for (int32_t row = y - 1; row <= y + 1; ++row) {
        const size_t first = size_t(wrap(row, realHeight)) * size_t(realWidth);
        for (size_t i = 0; i < columns.size(); ++i) {
            const int32_t x = left - 1 + int32_t(i);
            columns[i] |= uint8_t(texelsThatMayShow[first + size_t(x < 0 || x >= realWidth ? wrap(x, realWidth) : x)]);
        }
    }
    // Example for left 10 and right 12: columns holds x 9 to 12, so out[0] looks at 9, 10 and 11,
    // and out[1] at 10, 11 and 12.
    for (size_t i = 0; i < count; ++i)
        out[i] = columns[i] | columns[i + 1] | columns[i + 2];
}

bool Texture::isTransparent(MemoryImageFile& image, const IntRect& rect)
{
    // The pixels may have been purged, so they are brought back before reading.
    if (!image.isResident())
        image.unpurge();
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        const UColor* row = image.row(y);
        for (int32_t x = rect.left; x < rect.right; ++x)
            if (row[x] >> 24)
                return false;
    }
    return true;
}

void Texture::copyImageData(MemoryImageFile& image, const IntRect* sourceRect, const IntPoint* destPoint)
{
    // Makes sure a device texture exists; during loading one already does, and this returns at
    // once.
    ensureLoaded();
    // By default the whole image lands at texel (0, 0).
    const IntRect source = sourceRect ? *sourceRect : IntRect{0, 0, image.height, image.width};
    const IntPoint dest = destPoint ? *destPoint : IntPoint{source.left, source.top};
    KIV_ASSERT(dest.x + source.width() <= realWidth && dest.y + source.height() <= realHeight);
    if (sourceRect)
        KIV_ASSERT(scaleFactor == 1);
    // The rectangle must lie on the image: pixels are only ever read from it.
    KIV_ASSERT(source.left >= 0 && source.top >= 0 && source.right <= image.width && source.bottom <= image.height);
    KIV_ASSERT(dest.x >= 0 && dest.y >= 0);
    if (source.width() <= 0 || source.height() <= 0)
        return;
    if (!image.isResident())
        image.unpurge();
    // Uploads from the rectangle's first pixel, using the image width as the row pitch.
    textureGraphics().device.uploadTextureRect(dxTexture, dest.x, dest.y, source.width(), source.height(),
                                              image.row(source.top) + source.left, image.width);
}

MemoryImageFile* Texture::getSavedSourceData()
{
    KIV_ASSERT(pSavedSourceData != nullptr);
    if (!pSavedSourceData->isResident())
        pSavedSourceData->unpurge();
    return pSavedSourceData;
}

void Texture::releaseDeviceTexture()
{
    if (!dxTexture)
        return;
    // Without an active graphics object the handle is only forgotten, but the byte count still
    // drops.
    if (GraphicsBackend* device = KivGraphics::active() ? &KivGraphics::active()->device : nullptr)
        device->releaseTexture(dxTexture);
    residentTextureBytes -= realWidth * realHeight * 4;
    dxTexture = 0;
}

void Texture::onKIVmodeChange(int oldMode, int newMode)
{
    // Only the paused-to-frozen change drops the texture; the next bind makes it again.
    if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN)
        releaseDeviceTexture();
}

void Texture::purgeIfUnused()
{
    // A texture used this frame or the previous one is kept: at frame 10, one last bound at 9
    // stays, and one last bound at 8 is dropped.
    if (lastUsedFrame < currentFrame() - 1)
        releaseDeviceTexture();
}
