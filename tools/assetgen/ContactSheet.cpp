/*
 * Lays every drawn picture out in a grid of cells on one opaque image and saves it as a PNG. write
 * works out how many columns fit the sheet width and makes the image just tall enough for the rows
 * it needs. It then hands each picture, in list order, to drawCell. drawCell turns the picture's
 * pixels into a cairo surface with surfaceOf, paints a checkerboard behind it, draws it scaled,
 * outlines its frames and writes its label underneath. Every cairo context and surface is created
 * and destroyed within the call that uses it.
 */
#include "ContactSheet.h"

#include "Paint.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Space in pixels between cells and along the sheet's edges.
constexpr int kGap = 8;

// Copies the picture's rows into a new ARGB32 surface channel for channel. The caller owns the
// returned surface and must destroy it.
cairo_surface_t* surfaceOf(const SpriteFiles::Drawn& picture)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y) {
        // Source rows are tightly packed, so row y starts at y × width × 4. Surface rows start
        // every stride bytes, which may be more than width × 4.
        const uint8_t* in = picture.bgra.data() + size_t(y) * size_t(picture.width) * 4;
        uint8_t* out = data + size_t(y) * size_t(stride);
        for (int x = 0; x < picture.width; ++x, in += 4, out += 4) {
            const unsigned alpha = in[3];
            // cairo's ARGB32 holds colour premultiplied by alpha, so each channel is scaled with
            // rounding. For example, 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t((in[c] * alpha + 127) / 255);
            out[3] = uint8_t(alpha);
        }
    }
    // The pixels were written straight into memory, so cairo must be told before the surface is
    // used as a source.
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The clip cuts off the squares that overhang the box's right or bottom edge, and save/restore
// lifts it again. The whole box is painted in the lighter grey. Every other 8-pixel square is then
// added in the darker grey, each row starting one square later, and all are filled in one pass.
void checkerboard(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.30, 0.30, 0.34);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.26);
    for (int row = 0; row * 8 < height; ++row)
        for (int column = row % 2; column * 8 < width; column += 2)
            cairo_rectangle(cr, x + column * 8, y + row * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, const SpriteFiles::Drawn& picture, double x, double y)
{
    const int side = ContactSheet::kCellSide;
    // Large pictures shrink to the cell; small ones grow, up to four times, to be seen.
    const double scale = std::min(4.0, double(side) / std::max(picture.width, picture.height));
    // For example, a 512 × 128 picture gets scale 256 / 512 = 0.5 and fills 256 × 64. A 16 × 16
    // picture would get 16 but is capped at 4, so it fills 64 × 64.
    const double width = picture.width * scale;
    const double height = picture.height * scale;
    // The checkerboard covers only the scaled picture, not the whole cell.
    checkerboard(cr, x, y, width, height);
    cairo_surface_t* surface = surfaceOf(picture);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here on coordinates are picture pixels, so frame rectangles can use their sheet
    // positions as they are.
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 0, 1, 0.45);
    // Dividing by the scale keeps the outline one device pixel wide at every zoom.
    cairo_set_line_width(cr, 1 / scale);
    // Each rectangle is inset by half a pixel and shrunk by one. This puts the 1-pixel stroke on
    // the frame's own edge pixels instead of straddling into its neighbours.
    for (const SpriteSheet::Frame& frame : picture.frames)
        cairo_rectangle(cr, frame.left + 0.5, frame.top + 0.5, frame.width - 1, frame.height - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);

    // The label is the picture's path followed by its frame count in brackets.
    const std::string label = picture.path + " (" + std::to_string(picture.frames.size()) + ")";
    // Clears any leftover path so that only the label's glyph outlines get filled.
    cairo_new_path(cr);
    const double size = 11;
    const double labelWidth = Paint::textWidth(cr, label, size);
    // The text size shrinks when the label is wider than the cell. A label 512 wide at size 11
    // gets fit 0.5 and is set at 5.5. The max with 1 keeps an empty label from dividing by zero.
    const double fit = std::min(1.0, double(side) / std::max(labelWidth, 1.0));
    // x is the cell's left edge plus half the fitted label width, capped at half the cell. y is
    // the middle of the label strip below the cell.
    Paint::textPath(cr, label, size * fit, x + std::min(labelWidth * fit, double(side)) / 2,
                    y + side + ContactSheet::kLabelHeight / 2.0);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_fill(cr);
}

}  // namespace

void ContactSheet::write(const std::vector<SpriteFiles::Drawn>& pictures, const std::string& pngPath)
{
    // 2048 / (256 + 8) truncates to 7 columns.
    const int columns = kSheetWidth / (kCellSide + kGap);
    // Rows are rounded up, so 15 pictures need 3 rows. An empty list still gets one row, so the
    // image never has zero height.
    const int rows = std::max(1, int((pictures.size() + size_t(columns) - 1) / size_t(columns)));
    const int cellHeight = kCellSide + kLabelHeight + kGap;
    // Each row is 256 + 18 + 8 = 282 pixels high, plus one gap at the bottom. The format has no
    // alpha, so the dark background painted next covers everything.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, rows * cellHeight + kGap);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    for (size_t k = 0; k < pictures.size(); ++k) {
        // Picture k goes to column k % 7 and row k / 7. For example, k = 9 lands at x = 8 + 2 ×
        // 264 = 536 and y = 8 + 282 = 290.
        const double x = kGap + double(k % size_t(columns)) * (kCellSide + kGap);
        const double y = kGap + double(k / size_t(columns)) * cellHeight;
        drawCell(cr, pictures[k], x, y);
    }
    // The context is released before the PNG is written. The surface stays alive until after the
    // write.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    // The surface is freed before the status check, so a failed write does not leak it.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + pngPath);
}
