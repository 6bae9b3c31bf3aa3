#pragma once
// One texture of the game being drawn: a cairo ARGB32 surface of the image's
// size and the frames of its sprite table, in the order the game numbers them
// ("<name>:0", "<name>:1", ...). Drawings place their frames with addFrame and
// draw into cairo in image pixels; the tool then writes the image through the
// game's image writer and the sprite table with its preload form.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

class SpriteSheet {
public:
    // One frame, in image pixels; the origin adjustment moves the frame's
    // origin from its centre, as the game's sprite tables store it.
    struct Frame {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t originAdjustX = 0;
        int32_t originAdjustY = 0;
    };

    // A transparent sheet; bOpaque for pictures without alpha (JPEG files).
    SpriteSheet(int width, int height, bool bOpaque = false);
    ~SpriteSheet();
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    int width() const { return sheetWidth; }
    int height() const { return sheetHeight; }
    // The drawing context over the whole sheet; callers save/restore around
    // their own transforms and clips.
    cairo_t* context() { return cairo; }

    // Appends a frame and returns its index.
    int addFrame(int left, int top, int width, int height, int originAdjustX = 0, int originAdjustY = 0);
    // Lays out count frames of the same size left to right, then row by row,
    // and returns the index of the first.
    int addFrameGrid(int frameWidth, int frameHeight, int count, int originAdjustX = 0, int originAdjustY = 0);
    const std::vector<Frame>& frames() const { return frameList; }
    // Clips the context to frame i and moves its origin to the frame's
    // top-left corner; undo with cairo_restore.
    void beginFrame(int index);

    // The picture as 32-bit BGRA rows, top row first, straight (not
    // premultiplied) alpha, as the game's image writer takes it.
    std::vector<uint8_t> straightBgra() const;

private:
    int sheetWidth;
    int sheetHeight;
    cairo_surface_t* surface;
    cairo_t* cairo;
    std::vector<Frame> frameList;
};

// How one file of the game's archives is drawn.
struct SpriteRecipe {
    const char* path;  // the file the game loads, e.g. "gfx/coin.tga"
    const char* what;  // what the picture shows and who uses which frame
    void (*draw)(SpriteSheet& sheet);
    int width;
    int height;
};
