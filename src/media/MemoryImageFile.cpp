/*
 * Keeps an image as 32-bit pixels and reads and writes it as TGA, BMP or JPEG. An image made from
 * a size owns its pixels for its whole life. An image made from a path can drop its pixels with
 * purge() and get them back with unpurge(). unpurge() reads the file through the MemoryFile base,
 * picks a decoder by extension and hands the result to takeDecoded(). Decoders return a Decoded
 * value that names a fault rather than raising one. JPEG reading escapes errors with setjmp, while
 * JPEG writing ends the program on error. residentImageBytes sums the pixel bytes held by all
 * images.
 */
#include "media/MemoryImageFile.h"

#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/Utf8.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <vector>

// Raised when an image gains pixels (sized constructor, unpurge, halveSize) and lowered when it
// loses them (purge, halveSize, the destructor of a sized image).
int32_t MemoryImageFile::residentImageBytes = 0;

namespace {

constexpr int kTgaHeaderBytes = 18;
// The 14-byte BMP file header plus its 40-byte info header come before the pixels: 14 + 40 = 54.
constexpr int kBmpHeaderBytes = 54;
constexpr int kBmpInfoHeaderBytes = 40;
constexpr int kTgaLargestSide = 65535;   // the header's 16-bit sizes
constexpr int kJpegLargestSide = 65500;  // libjpeg's JPEG_MAX_DIMENSION

// UColor holds blue in bits 0-7, green in 8-15, red in 16-23 and alpha in 24-31; each of these
// picks out one channel.
uint8_t blueOf(UColor c) { return uint8_t(c); }
uint8_t greenOf(UColor c) { return uint8_t(c >> 8); }
uint8_t redOf(UColor c) { return uint8_t(c >> 16); }
uint8_t alphaOf(UColor c) { return uint8_t(c >> 24); }

// The caller sizes the buffer first; offset + 2, or offset + 4 for putLittle32, must lie within
// it.
void putLittle16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    bytes[offset] = uint8_t(value);
    bytes[offset + 1] = uint8_t(value >> 8);
}

void putLittle32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    putLittle16(bytes, offset, value);
    putLittle16(bytes, offset + 2, value >> 16);
}

bool writeWholeFile(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    // An encoder returns an empty buffer when it refuses the image, so nothing is written and the
    // save reports false.
    if (bytes.empty())
        return false;
    return FileStream::writeWholeFile(path, bytes.data(), uint32_t(bytes.size()));
}

// libjpeg must not return from its error handler; every error it raises is
// one of the game's (wrong parameters), so it ends the program.
[[noreturn]] void my_error_exit(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, message);
    // The libjpeg message is converted from UTF-8 and reported under this handler's name; because
    // the handler is [[noreturn]], ErrorManager::fail must not come back here.
    ErrorManager::fail(ErrorManager::errorReport(utf8ToWide(message), u"my_error_exit", __FILE__, __LINE__));
}

// The compressor and its output buffer, released however the encoding ends.
class JpegCompressor {
public:
    JpegCompressor()
    {
        // libjpeg needs the error manager in place before jpeg_create_compress, because creation
        // itself can raise an error, so the handler swap comes first too.
        info.err = jpeg_std_error(&errors);
        errors.error_exit = my_error_exit;
        jpeg_create_compress(&info);
        // With a null output pointer, jpeg_mem_dest makes libjpeg allocate and grow the buffer
        // with malloc, which is why the destructor frees it with std::free.
        jpeg_mem_dest(&info, &output, &outputSize);
    }
    ~JpegCompressor()
    {
        jpeg_destroy_compress(&info);
        std::free(output);
    }
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;

    // The bytes are copied out here, before the destructor frees libjpeg's buffer.
    std::vector<uint8_t> finish()
    {
        jpeg_finish_compress(&info);
        return std::vector<uint8_t>(output, output + outputSize);
    }

    jpeg_compress_struct info{};

private:
    jpeg_error_mgr errors{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

// Little-endian reads; the caller checks that the bytes exist. little32 reinterprets the unsigned
// value, so a field of 0xFFFFFFFF reads as -1, which the BMP checks refuse.
uint32_t little16(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

int32_t little32(const uint8_t* bytes)
{
    return int32_t(little16(bytes) | little16(bytes + 2) << 16);
}

// Example: colourOf(0x10, 0x20, 0x30, 0xFF) is 0xFF302010.
UColor colourOf(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
{
    return UColor(blue) | UColor(green) << 8 | UColor(red) << 16 | UColor(alpha) << 24;
}

// Readers refuse a file by naming its fault; the caller decides what that costs.
MemoryImageFile::Decoded refused(const char16_t* fault)
{
    // faultFunction stays empty, so loadTGA and loadBMP fill in their own names.
    MemoryImageFile::Decoded decoded;
    decoded.fault = fault;
    return decoded;
}

constexpr int kBmpLargestSide = 65535;

// Everything libjpeg touches while it decodes lives in this plain C data, and
// its errors jump back into decodeJpegInto() alone, past no C++ destructor.
struct JpegDecoding {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    const char* faultFunction;  // "my_error_exit" or "kb_fill_input_buffer"
    // Owned here until decodeJPG adopts it. It must start null, since the escape path deletes it.
    UColor* pixels;
    int32_t width;
    int32_t height;
    int components;
    // bTooLarge, components and faultFunction let decodeJPG tell apart the ways decodeJpegInto
    // returns false.
    bool bTooLarge;
};

JpegDecoding& decodingOf(j_common_ptr info)
{
    // The decompressor is the first member of its JpegDecoding.
    return *reinterpret_cast<JpegDecoding*>(info);
}

// This replaces libjpeg's default exit. It keeps the message and jumps back to the setjmp in
// decodeJpegInto(), which turns the broken file into a refusal.
[[noreturn]] void jpegDecodeErrorExit(j_common_ptr info)
{
    JpegDecoding& decoding = decodingOf(info);
    (*info->err->format_message)(info, decoding.message);
    decoding.faultFunction = "my_error_exit";
    std::longjmp(decoding.escape, 1);
}

// Warnings about damaged data are not worth a line on stderr: the errors that
// matter end the decoding.
void jpegIgnoreMessage(j_common_ptr, int) {}

// No-ops: the source is one fixed buffer, owned by the caller and set up before reading begins.
void kb_init_source(j_decompress_ptr) {}
void kb_term_source(j_decompress_ptr) {}

// The whole file is in the buffer from the start: asking for more means the
// file is cut short.
boolean kb_fill_input_buffer(j_decompress_ptr info)
{
    JpegDecoding& decoding = decodingOf(reinterpret_cast<j_common_ptr>(info));
    std::snprintf(decoding.message, sizeof decoding.message, "%s", "Should not ever be called.");
    decoding.faultFunction = "kb_fill_input_buffer";
    std::longjmp(decoding.escape, 1);
}

void kb_skip_input_data(j_decompress_ptr info, long count)
{
    // A zero or negative count means there is nothing to skip.
    if (count <= 0)
        return;
    jpeg_source_mgr& source = *info->src;
    // Skipping past the end means the file is cut short. kb_fill_input_buffer() never returns, so
    // the pointer moves below only happen inside the buffer.
    if (size_t(count) > source.bytes_in_buffer)
        kb_fill_input_buffer(info);
    source.next_input_byte += count;
    source.bytes_in_buffer -= size_t(count);
}

// False with decoding.message set when the file is refused; then no pixels
// are held.
bool decodeJpegInto(const uint8_t* bytes, size_t size, JpegDecoding* decoding)
{
    jpeg_decompress_struct& info = decoding->info;
    // The error manager and its handlers are set before setjmp and jpeg_create_decompress, so any
    // failure from creation onwards lands in the escape block.
    info.err = jpeg_std_error(&decoding->errors);
    decoding->errors.error_exit = jpegDecodeErrorExit;
    decoding->errors.emit_message = jpegIgnoreMessage;
    // setjmp gives 0 on the first pass. After a longjmp it gives 1, and this block releases the
    // decompressor and any pixels already allocated; all state it needs lives in *decoding.
    if (setjmp(decoding->escape)) {
        jpeg_destroy_decompress(&decoding->info);
        delete[] decoding->pixels;
        decoding->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    decoding->source.next_input_byte = bytes;
    decoding->source.bytes_in_buffer = size;
    decoding->source.init_source = kb_init_source;
    decoding->source.fill_input_buffer = kb_fill_input_buffer;
    decoding->source.skip_input_data = kb_skip_input_data;
    decoding->source.resync_to_restart = jpeg_resync_to_restart;
    decoding->source.term_source = kb_term_source;
    info.src = &decoding->source;

    jpeg_read_header(&info, TRUE);
    // Checked after the header and before jpeg_start_decompress, so an oversized file is refused
    // before any pixel buffer is allocated. The product is taken in 64 bits so two large sides
    // cannot wrap.
    if (int64_t(info.image_width) * info.image_height > MemoryImageFile::kLargestPixelCount) {
        decoding->bTooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    decoding->width = int32_t(info.output_width);
    decoding->height = int32_t(info.output_height);
    decoding->components = info.output_components;
    // Only three-component output is converted. Other counts return false with no message and no
    // faultFunction, and decodeJPG sorts them by components.
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    decoding->pixels = new UColor[size_t(info.output_width) * info.output_height];
    // One scanline buffer from libjpeg's image pool, freed with the decompressor.
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * JDIMENSION(info.output_components), 1);
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, line, 1);
        // jpeg_read_scanlines has already advanced output_scanline, so the row just read is
        // output_scanline - 1.
        UColor* out = decoding->pixels + size_t(info.output_scanline - 1) * info.output_width;
        const JSAMPLE* in = line[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x, in += 3)
            out[x] = colourOf(in[2], in[1], in[0], 255);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

MemoryImageFile::MemoryImageFile(int width, int height)
    : MemoryFile(0, std::u16string()), bAlpha(true), width(width), height(height)
{
    // No source path means purge() and unpurge() leave this image alone and the destructor frees
    // its pixels. new leaves them uninitialised until clear() or blit() writes them.
    KIV_ASSERT(width >= 0 && height >= 0);
    pImageData = new UColor[size_t(width) * size_t(height)];
    residentImageBytes += pixelBytes();
}

MemoryImageFile::MemoryImageFile(int flags, const std::u16string& path)
    : MemoryFile(flags, path), sourcePath(path)
{
    // With no kivCore yet, deferred loading counts as on, so a DEFERRED image waits for its first
    // unpurge().
    const bool bDeferredLoading = kivCore ? kivCore->bDeferredLoading : true;
    if (!(bDeferredLoading && (flags & DEFERRED)))
        unpurge();
}

MemoryImageFile::~MemoryImageFile()
{
    // purge() releases a path-backed image. A sized image has an empty sourcePath, which purge()
    // skips, so it is freed here instead.
    purge();
    if (sourcePath.empty()) {
        residentImageBytes -= pixelBytes();
        KIV_ASSERT(!bForeignData);
        delete[] pImageData;
    }
}

void MemoryImageFile::onKIVmodeChange(int oldMode, int newMode)
{
    // Only the change from mode 2 to mode 1 drops the pixels; the next unpurge() brings them back.
    if (oldMode == 2 && newMode == 1)
        purge();
}

void MemoryImageFile::unpurge()
{
    // A second call, or a sized image, does nothing.
    if (pImageData || sourcePath.empty())
        return;
    load();
    // The decoder is chosen by the extension appearing anywhere in the path, tested in the order
    // .tga, .bmp, .jpg. The match is case-sensitive: a path ending in .TGA matches none.
    if (sourcePath.find(u".tga") != std::u16string::npos)
        loadTGA();
    else if (sourcePath.find(u".bmp") != std::u16string::npos)
        loadBMP();
    else if (sourcePath.find(u".jpg") != std::u16string::npos)
        loadJPG();
    else
        KIV_ERROR(u"Unknown image format (%s).", sourcePath);
    // Counted after decoding, when width and height hold the decoded size.
    residentImageBytes += pixelBytes();
    unload();
}

void MemoryImageFile::purge()
{
    // An image without a source path cannot be reloaded, so its pixels are never purged.
    if (!pImageData || sourcePath.empty())
        return;
    residentImageBytes -= pixelBytes();
    // Foreign pixels belong to someone else and are only forgotten.
    if (!bForeignData)
        delete[] pImageData;
    pImageData = nullptr;
}

void MemoryImageFile::loadTGA()
{
    Decoded decoded = decodeTGA(buffer.pData, buffer.size);
    // Only the JPEG decoder names the function that failed; for TGA the fault is reported under
    // this loader's name.
    if (decoded.faultFunction.empty())
        decoded.faultFunction = KIV_FUNCTION_NAME;
    takeDecoded(std::move(decoded));
}

void MemoryImageFile::loadBMP()
{
    Decoded decoded = decodeBMP(buffer.pData, buffer.size);
    if (decoded.faultFunction.empty())
        decoded.faultFunction = KIV_FUNCTION_NAME;
    takeDecoded(std::move(decoded));
}

void MemoryImageFile::loadJPG()
{
    Decoded decoded = decodeJPG(buffer.pData, buffer.size);
    if (decoded.faultFunction.empty())
        decoded.faultFunction = KIV_FUNCTION_NAME;
    takeDecoded(std::move(decoded));
}

void MemoryImageFile::takeDecoded(Decoded decoded)
{
    // A refused file is reported through ErrorManager::fail with the decoder's message and
    // function.
    if (!decoded.fault.empty())
        ErrorManager::fail(ErrorManager::errorReport(decoded.fault, decoded.faultFunction, __FILE__, __LINE__));
    // unpurge() only decodes when no pixels are held, so no earlier buffer is lost here.
    KIV_ASSERT(!pImageData);
    width = decoded.width;
    height = decoded.height;
    // The pixel array passes from the unique_ptr to pImageData, which purge() or the destructor
    // later deletes.
    pImageData = decoded.pixels.release();
    // bAlpha is only ever raised here, so a BMP or JPEG leaves whatever value the image already
    // had.
    if (decoded.bAlpha)
        bAlpha = true;
}

MemoryImageFile::Decoded MemoryImageFile::decodeTGA(const uint8_t* bytes, size_t size)
{
    // Header fields read: byte 2 is the image type (2 is uncompressed true colour), bytes 12-15
    // hold width and height, byte 16 the bits per pixel, and bit 0x20 of byte 17 marks a top-left
    // origin.
    if (size < kTgaHeaderBytes)
        return refused(u"TGA is cut short.");
    if (bytes[2] != 2)
        return refused(u"TGA is compressed.");
    if (bytes[16] != 32)
        return refused(u"TGA depth is not 32 bits");
    if (bytes[17] & 0x20)
        return refused(u"TGA is flipped vertically.");
    // The sizes are read as signed 16-bit values, so anything above 32767 turns negative and is
    // refused; this keeps both sides below 32768.
    const int32_t width = int16_t(little16(bytes + 12));
    const int32_t height = int16_t(little16(bytes + 14));
    if (width < 0 || height < 0)
        return refused(u"TGA has a negative size.");
    const size_t rowBytes = size_t(width) * 4;
    // Both sides are below 32768, so this cannot overflow.
    if (kTgaHeaderBytes + rowBytes * size_t(height) > size)
        return refused(u"TGA is cut short.");
    if (int64_t(width) * height > kLargestPixelCount)
        return refused(u"TGA is too large.");
    Decoded decoded;
    decoded.width = width;
    decoded.height = height;
    decoded.bAlpha = true;
    decoded.pixels = std::make_unique_for_overwrite<UColor[]>(size_t(width) * size_t(height));
    // TGA rows run from the bottom, so file row i becomes image row height - 1 - i: with height 3,
    // file row 0 fills image row 2.
    for (int32_t i = 0; i < height; ++i) {
        const uint8_t* in = bytes + kTgaHeaderBytes + rowBytes * size_t(i);
        UColor* out = decoded.pixels.get() + size_t(height - 1 - i) * size_t(width);
        for (int32_t x = 0; x < width; ++x, in += 4)
            out[x] = colourOf(in[0], in[1], in[2], in[3]);
    }
    return decoded;
}

MemoryImageFile::Decoded MemoryImageFile::decodeBMP(const uint8_t* bytes, size_t size)
{
    // 30 bytes reach the bits-per-pixel field at offset 28, the last header field read.
    if (size < 30)
        return refused(u"BMP is cut short.");
    if (little16(bytes + 28) != 24)
        return refused(u"Only 24-bit BMPs are supported.");
    const int32_t offset = little32(bytes + 10);
    const int32_t width = little32(bytes + 18);
    const int32_t height = little32(bytes + 22);
    // A negative height would be a top-down BMP, which the game never makes.
    if (width < 0 || height < 0)
        return refused(u"BMP has a negative size.");
    if (width > kBmpLargestSide || height > kBmpLargestSide || int64_t(width) * height > kLargestPixelCount)
        return refused(u"BMP is too large.");
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const int64_t rowBytes = (int64_t(width) * 3 + 3) & ~int64_t(3);
    // The last row need not carry its padding.
    if (offset < 0 ||
        (width > 0 && height > 0 && int64_t(offset) + rowBytes * (height - 1) + int64_t(width) * 3 > int64_t(size)))
        return refused(u"BMP pixels lie outside the file.");
    Decoded decoded;
    decoded.width = width;
    decoded.height = height;
    decoded.pixels = std::make_unique_for_overwrite<UColor[]>(size_t(width) * size_t(height));
    // With zero width the bounds check above was skipped, so no row pointer is formed.
    for (int32_t i = 0; i < height && width > 0; ++i) {
        const uint8_t* in = bytes + offset + size_t(rowBytes) * size_t(i);
        UColor* out = decoded.pixels.get() + size_t(height - 1 - i) * size_t(width);
        for (int32_t x = 0; x < width; ++x, in += 3)
            out[x] = colourOf(in[0], in[1], in[2], 255);
    }
    return decoded;
}

MemoryImageFile::Decoded MemoryImageFile::decodeJPG(const uint8_t* bytes, size_t size)
{
    // make_unique value-initialises the struct, so pixels and faultFunction start null and
    // components and bTooLarge start at 0.
    auto decoding = std::make_unique<JpegDecoding>();
    Decoded decoded;
    if (!decodeJpegInto(bytes, size, decoding.get())) {
        // Refusals are sorted in this order: too large, then one component, then any other
        // component count (no faultFunction set), and last a libjpeg or truncation error whose
        // message and function come from the escape.
        if (decoding->bTooLarge)
            return refused(u"JPEG is too large.");
        if (decoding->components == 1)
            return refused(u"Not implemented.");
        if (decoding->faultFunction == nullptr)
            return refused(u"JPEG has neither 1 nor 3 colour components.");
        decoded.fault = utf8ToWide(decoding->message);
        decoded.faultFunction = utf8ToWide(decoding->faultFunction);
        return decoded;
    }
    decoded.width = decoding->width;
    decoded.height = decoding->height;
    // The pixel array moves into the unique_ptr, and decoding no longer owns it.
    decoded.pixels.reset(decoding->pixels);
    return decoded;
}

void MemoryImageFile::clear(const IntRect* rect, bool bWhite)
{
    // Writes only to pixels this image owns.
    KIV_ASSERT(!bForeignData);
    const IntRect area = rect ? *rect : IntRect{0, 0, height, width};
    KIV_ASSERT(area.left >= 0 && area.top >= 0 && area.right <= width && area.bottom <= height);
    // White leaves alpha at 0.
    const UColor value = bWhite ? 0x00FFFFFFu : 0u;
    for (int32_t y = area.top; y < area.bottom; ++y)
        std::fill(row(y) + area.left, row(y) + std::max(area.left, area.right), value);
}

// The source rectangle is checked too: a rectangle beyond the source would
// read memory that is not the image.
void MemoryImageFile::blit(const MemoryImageFile& source, const IntRect* sourceRect, const IntPoint* destPoint)
{
    KIV_ASSERT(!bForeignData);
    const IntRect from = sourceRect ? *sourceRect : IntRect{0, 0, source.height, source.width};
    const IntPoint to = destPoint ? *destPoint : IntPoint{0, 0};
    KIV_ASSERT(to.x >= 0 && to.y >= 0 && to.x + from.width() <= width && to.y + from.height() <= height);
    KIV_ASSERT(from.left >= 0 && from.top >= 0 && from.right <= source.width && from.bottom <= source.height);
    // An empty or inverted source width copies nothing, so std::copy never gets a reversed range.
    if (from.width() <= 0)
        return;
    for (int32_t y = 0; y < from.height(); ++y)
        std::copy(source.row(from.top + y) + from.left, source.row(from.top + y) + from.right, row(to.y + y) + to.x);
}

void MemoryImageFile::halveSize()
{
    KIV_LOG(u"Halving texture size (original size: %dx%d)", width, height);
    KIV_ASSERT(!bForeignData);
    KIV_ASSERT(pImageData);
    // Integer halving drops an odd last row or column: 5 x 3 becomes 2 x 1.
    const int32_t newWidth = width / 2;
    const int32_t newHeight = height / 2;
    UColor* halved = new UColor[size_t(newWidth) * size_t(newHeight)];
    for (int32_t y = 0; y < newHeight; ++y) {
        const UColor* upper = row(2 * y);
        const UColor* lower = row(2 * y + 1);
        UColor* out = halved + size_t(y) * size_t(newWidth);
        for (int32_t x = 0; x < newWidth; ++x) {
            const UColor block[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            UColor result = 0;
            // All four channels, alpha included, are averaged over the 2 x 2 block. Four values of
            // 3 give 0 + 0 + 0 + 0 = 0. The sum never exceeds 4 x 63 = 252, so no channel spills
            // into the next.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (UColor c : block)
                    sum += ((c >> shift) & 0xFF) / 4;  // truncated before the sum
                result |= sum << shift;
            }
            out[x] = result;
        }
    }
    // The count is lowered while width and height still hold the old size, and raised again once
    // they hold the new one.
    delete[] pImageData;
    residentImageBytes -= pixelBytes();
    pImageData = halved;
    width = newWidth;
    height = newHeight;
    residentImageBytes += pixelBytes();
}

void MemoryImageFile::ditherDiffusion12bpp()
{
    ditherDiffusion(4);
}

void MemoryImageFile::ditherDiffusion15bpp()
{
    ditherDiffusion(5);
}

void MemoryImageFile::ditherDiffusion(uint8_t keptBits)
{
    KIV_ASSERT(!bForeignData);
    // Example: keptBits 5 gives errorMask 0x07 and keptMask 0xF8; keptBits 4 gives 0x0F and 0xF0.
    const uint8_t errorMask = uint8_t((1u << (8 - keptBits)) - 1);
    const uint8_t keptMask = uint8_t(~errorMask);
    // Two rows of accumulators, 4 per cell (blue, green, red, unused); cell
    // x + 1 is pixel x's, cells 0 and width + 1 catch what falls off the ends.
    // The sums wrap at 256 on purpose: that is the diffusion's known form.
    const size_t cells = size_t(width) + 2;
    std::vector<uint8_t> rows[2] = {std::vector<uint8_t>(cells * 4, 0), std::vector<uint8_t>(cells * 4, 0)};
    int current = 0;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* now = rows[current].data();
        uint8_t* next = rows[1 - current].data();
        uint8_t* pixelBytes = reinterpret_cast<uint8_t*>(row(y));
        for (int32_t x = 0; x < width; ++x) {
            for (int k = 0; k < 3; ++k) {
                uint8_t& byte = pixelBytes[size_t(x) * 4 + size_t(k)];
                // Carried error is kept in 16ths, because the weights 7, 3, 5 and 1 below sum to
                // 16. Example: a byte of 100 with nothing carried and 5 kept bits keeps 96. Its
                // error of 4 sends 28 to the right, and 12, 20 and 4 to the next row.
                const int v = std::min(byte + now[(size_t(x) + 1) * 4 + size_t(k)] / 16, 255);
                byte = uint8_t(v & keptMask);
                const int e = v & errorMask;
                // Floyd–Steinberg order: the right neighbour in this row, then below-left, below
                // and below-right in the next row.
                now[(size_t(x) + 2) * 4 + size_t(k)] += uint8_t(7 * e);
                next[size_t(x) * 4 + size_t(k)] += uint8_t(3 * e);
                next[(size_t(x) + 1) * 4 + size_t(k)] += uint8_t(5 * e);
                next[(size_t(x) + 2) * 4 + size_t(k)] += uint8_t(e);
            }
        }
        // What fell off the right end of this row and the left end of the next row is folded into
        // the next row's first pixel.
        for (size_t k = 0; k < 3; ++k)
            next[4 + k] += uint8_t(now[(size_t(width) + 1) * 4 + k] + next[k]);
        // The finished row's accumulators are zeroed because this buffer serves the row after next
        // once the two swap.
        std::fill(rows[current].begin(), rows[current].end(), 0);
        current = 1 - current;
    }
}

std::vector<uint8_t> MemoryImageFile::encodeTGA() const
{
    // TGA stores each side in 16 bits, so larger images give an empty buffer.
    if (width > kTgaLargestSide || height > kTgaLargestSide)
        return {};
    const size_t rowBytes = size_t(width) * 4;
    // The buffer is zero-filled, so the header fields not set below (ID length and colour map)
    // stay 0.
    std::vector<uint8_t> bytes(kTgaHeaderBytes + rowBytes * size_t(height), 0);
    bytes[2] = 2;  // uncompressed true colour
    putLittle16(bytes, 12, uint32_t(width));
    putLittle16(bytes, 14, uint32_t(height));
    bytes[16] = 32;
    bytes[17] = 8;  // eight alpha bits, bottom-left origin
    uint8_t* out = bytes.data() + kTgaHeaderBytes;
    // Rows are written from the bottom of the image up, matching the origin set in byte 17, so
    // decodeTGA reads them back in place.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = blueOf(c);
            *out++ = greenOf(c);
            *out++ = redOf(c);
            *out++ = alphaOf(c);
        }
    }
    return bytes;
}

std::vector<uint8_t> MemoryImageFile::encodeBMP() const
{
    // Rows are padded to 4 bytes as decodeBMP expects; the padding stays 0 from the fill.
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    const size_t fileBytes = kBmpHeaderBytes + rowBytes * size_t(height);
    // The size field at offset 2 is 32-bit, so a larger file gives an empty buffer.
    if (fileBytes > UINT32_MAX)
        return {};
    std::vector<uint8_t> bytes(fileBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittle32(bytes, 2, uint32_t(fileBytes));
    // The offset of the pixels, right after the two headers.
    putLittle32(bytes, 10, kBmpHeaderBytes);
    putLittle32(bytes, 14, kBmpInfoHeaderBytes);
    putLittle32(bytes, 18, uint32_t(width));
    putLittle32(bytes, 22, uint32_t(height));  // positive: rows from the bottom up
    putLittle16(bytes, 26, 1);                 // planes
    putLittle16(bytes, 28, 24);                // bits per pixel
    for (int y = height - 1, fileRow = 0; y >= 0; --y, ++fileRow) {
        uint8_t* out = bytes.data() + kBmpHeaderBytes + rowBytes * size_t(fileRow);
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = blueOf(c);
            *out++ = greenOf(c);
            *out++ = redOf(c);
        }
    }
    return bytes;
}

std::vector<uint8_t> MemoryImageFile::encodeJPG(int quality) const
{
    // libjpeg refuses these with an error, which would end the game.
    if (width <= 0 || height <= 0 || width > kJpegLargestSide || height > kJpegLargestSide)
        return {};
    JpegCompressor compressor;
    jpeg_compress_struct& info = compressor.info;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    // Pixels are fed as red, green and blue samples, and alpha is dropped.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE forces baseline-compatible quantisation tables, with every value capped at 255.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> line(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        JSAMPLE* out = line.data();
        for (int x = 0; x < width; ++x) {
            const UColor c = row(y)[x];
            *out++ = redOf(c);
            *out++ = greenOf(c);
            *out++ = blueOf(c);
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    return compressor.finish();
}

bool MemoryImageFile::saveTGA(const std::u16string& path) const
{
    // Each save encodes the whole file in memory and writes it in one call; false means the
    // encoder refused the image or the write failed.
    return writeWholeFile(path, encodeTGA());
}

bool MemoryImageFile::saveBMP(const std::u16string& path) const
{
    return writeWholeFile(path, encodeBMP());
}

bool MemoryImageFile::saveJPG(int quality, const std::u16string& path) const
{
    return writeWholeFile(path, encodeJPG(quality));
}
