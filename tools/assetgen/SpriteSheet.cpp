#include "SpriteSheet.h"

#include <stdexcept>

namespace {

// How far colour is spread into the transparent pixels around a picture.
// Bilinear filtering mixes a pixel with its neighbours, halving mixes blocks
// of four, and a transparent neighbour still brings its colour along: black
// there would give every sprite a dark fringe once it is scaled.
constexpr int kBleedPasses = 3;

// Gives every transparent pixel next to a coloured one the mean colour of its
// coloured neighbours, kBleedPasses times outward. Alpha stays untouched.
void bleedColourIntoTransparency(std::vector<uint8_t>& bgra, int width, int height)
{
    std::vector<uint8_t> coloured(size_t(width) * size_t(height));
    for (size_t i = 0; i < coloured.size(); ++i)
        coloured[i] = bgra[i * 4 + 3] != 0;
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        std::vector<uint8_t> next = coloured;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t at = size_t(y) * size_t(width) + size_t(x);
                if (coloured[at])
                    continue;
                unsigned sum[3] = {0, 0, 0};
                unsigned count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        const size_t n = size_t(ny) * size_t(width) + size_t(nx);
                        if (!coloured[n])
                            continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += bgra[n * 4 + size_t(c)];
                        ++count;
                    }
                }
                if (count == 0)
                    continue;
                for (int c = 0; c < 3; ++c)
                    bgra[at * 4 + size_t(c)] = uint8_t((sum[c] + count / 2) / count);
                next[at] = 1;
            }
        }
        coloured.swap(next);
    }
}

}  // namespace

SpriteSheet::SpriteSheet(int width, int height, bool bOpaque)
    : sheetWidth(width),
      sheetHeight(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cairo(cairo_create(surface))
{
    if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a sheet of " + std::to_string(width) + "x" + std::to_string(height));
    // A new image surface is transparent black; an opaque picture starts black.
    if (bOpaque) {
        cairo_set_source_rgb(cairo, 0, 0, 0);
        cairo_paint(cairo);
    }
}

SpriteSheet::~SpriteSheet()
{
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

int SpriteSheet::addFrame(int left, int top, int width, int height, int originAdjustX, int originAdjustY)
{
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > sheetWidth || top + height > sheetHeight)
        throw std::runtime_error("a frame outside its sheet");
    frameList.push_back({left, top, width, height, originAdjustX, originAdjustY});
    return int(frameList.size()) - 1;
}

int SpriteSheet::addFrameGrid(int frameWidth, int frameHeight, int count, int originAdjustX, int originAdjustY)
{
    const int columns = frameWidth > 0 ? sheetWidth / frameWidth : 0;
    if (columns == 0)
        throw std::runtime_error("a frame wider than its sheet");
    const int first = int(frameList.size());
    for (int k = 0; k < count; ++k)
        addFrame((k % columns) * frameWidth, (k / columns) * frameHeight, frameWidth, frameHeight, originAdjustX,
                 originAdjustY);
    return first;
}

void SpriteSheet::beginFrame(int index)
{
    const Frame& frame = frameList.at(size_t(index));
    cairo_save(cairo);
    cairo_rectangle(cairo, frame.left, frame.top, frame.width, frame.height);
    cairo_clip(cairo);
    cairo_translate(cairo, frame.left, frame.top);
}

std::vector<uint8_t> SpriteSheet::straightBgra() const
{
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> bytes(size_t(sheetWidth) * size_t(sheetHeight) * 4);
    uint8_t* out = bytes.data();
    for (int y = 0; y < sheetHeight; ++y) {
        // Cairo keeps native-endian 0xAARRGGBB words with premultiplied
        // colour: blue, green, red, alpha in memory on this machine.
        const uint8_t* in = data + size_t(y) * size_t(stride);
        for (int x = 0; x < sheetWidth; ++x, in += 4, out += 4) {
            const unsigned alpha = in[3];
            for (int c = 0; c < 3; ++c)
                out[c] = alpha == 0 ? 0 : uint8_t((in[c] * 255u + alpha / 2) / alpha);
            out[3] = uint8_t(alpha);
        }
    }
    bleedColourIntoTransparency(bytes, sheetWidth, sheetHeight);
    return bytes;
}
