#include "GlyphRasterizer.h"

#include "IconArt.h"
#include "text/CodeUnitHex.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr char16_t kDotlessBase = 0x007F;
constexpr char16_t kDotlessI = 0x0131;
constexpr char16_t kOgonek = 0x02DB;
// Transparent pixels keep the colour their edges fade to, so that filtering
// never darkens a white glyph.
constexpr uint32_t kClearWhite = 0x00FFFFFF;
constexpr uint32_t kClearBlack = 0x00000000;

// Units with nothing to show: control codes (the icons are drawn apart), the
// invisible formatting marks, and the private-use area that some code pages
// map their undefined bytes to.
bool isBlankByDesign(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || (unit >= 0x200B && unit <= 0x200F) ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0xE000 && unit <= 0xF8FF) || unit == 0xFEFF;
}

bool isBlankRow(const GlyphImage& image, int32_t row)
{
    for (int32_t x = 0; x < image.width; ++x) {
        if (image.pixels[size_t(row) * size_t(image.width) + size_t(x)] >> 24)
            return false;
    }
    return true;
}

}  // namespace

GlyphRasterizer::GlyphRasterizer(const std::vector<Typeface>& typefaces, const FaceStyle& faceStyle)
    : style(faceStyle)
{
    if (FT_Init_FreeType(&library))
        throw std::runtime_error("FreeType did not start");
    try {
        if (typefaces.empty())
            throw std::runtime_error("no typeface to draw " + std::string(style.fileName) + " from");
        for (const Typeface& typeface : typefaces)
            openFace(typeface);
        int32_t ignored = 0;
        questionMark = typefaceOutline(u'?', ignored, false);
        cellTop = capitalTop() + std::max(0, style.uppercaseLine);
    } catch (...) {
        release();
        throw;
    }
}

GlyphRasterizer::~GlyphRasterizer()
{
    release();
}

void GlyphRasterizer::release()
{
    for (FT_Face face : faces)
        FT_Done_Face(face);
    faces.clear();
    FT_Done_FreeType(library);
    library = nullptr;
}

void GlyphRasterizer::openFace(const Typeface& typeface)
{
    for (FT_Long index = 0;; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, typeface.path.c_str(), index, &face))
            throw std::runtime_error("FreeType cannot read " + typeface.path +
                                     (typeface.family.empty() ? "" : " with the family " + typeface.family));
        if (typeface.family.empty() || (face->family_name && typeface.family == face->family_name)) {
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.pixelSize));
            faces.push_back(face);
            return;
        }
        FT_Done_Face(face);
    }
}

int32_t GlyphRasterizer::capitalTop()
{
    return shapeOf(u'H').ink.pixelBox().top;
}

void GlyphRasterizer::fitCellTo(const std::vector<char16_t>& units)
{
    const bool bFitsEveryGlyph = style.uppercaseLine < 0;
    for (char16_t unit : units) {
        if (!bFitsEveryGlyph && isTrimmable(unit))
            continue;
        const Shape shape = shapeOf(unit);
        if (!shape.ink.isEmpty())
            cellTop = std::max(cellTop, shape.ink.pixelBox().top);
    }
}

OutlineShape GlyphRasterizer::typefaceOutline(char16_t unit, int32_t& advance, bool bHinted)
{
    advance = 0;
    for (FT_Face face : faces) {
        const FT_UInt index = FT_Get_Char_Index(face, unit);
        if (index == 0)
            continue;
        const FT_Int32 flags = FT_LOAD_NO_BITMAP | (bHinted ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING);
        if (FT_Load_Glyph(face, index, flags) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            throw std::runtime_error("FreeType cannot draw the glyph of U+" + codeUnitHex(unit));
        advance = int32_t((face->glyph->advance.x + 32) >> 6);
        return OutlineShape(face->glyph->outline);
    }
    if (!isBlankByDesign(unit))
        throw std::runtime_error("no typeface of " + std::string(style.fileName) + " has a glyph for U+" +
                                 codeUnitHex(unit));
    return {};
}

GlyphRasterizer::Shape GlyphRasterizer::shapeOf(char16_t unit)
{
    Shape shape;
    if (IconArt::isIcon(unit)) {
        const int32_t capHeight = typefaceOutline(u'H', shape.advance, true).pixelBox().top;
        if (std::optional<IconArt::Icon> icon = IconArt::draw(unit, capHeight, questionMark)) {
            shape.fill = icon->shape;
            shape.advance = icon->advance;
        }
    } else {
        shape.fill = typefaceOutline(unit == kDotlessBase ? kDotlessI : unit, shape.advance, true);
    }
    shape.ink = style.outlinePixels > 0 ? shape.fill.grown(library, style.outlinePixels) : shape.fill;
    return shape;
}

// From the pen's side of the border to the advance's, widened where the ink
// spills over; down from the cell top to the ink's lowest row.
OutlineShape::PixelBox GlyphRasterizer::boxOf(char16_t unit, const Shape& shape) const
{
    const int32_t border = style.outlinePixels;
    OutlineShape::PixelBox box{-border, cellTop - 1, shape.advance + border, cellTop};
    if (shape.ink.isEmpty()) {
        box.bottom = std::min(0, cellTop - 1);
        return box;
    }
    const OutlineShape::PixelBox ink = shape.ink.pixelBox();
    box.left = std::min(box.left, ink.left);
    box.right = std::max(box.right, ink.right);
    box.bottom = std::min(box.bottom, ink.bottom);
    box.top = std::max(box.top, ink.top);
    // The game centres an accent's box over its letter; the ogonek has blank
    // room on its left as wide as its ink, so that it hangs from the
    // letter's right foot.
    if (unit == kOgonek)
        box.left = std::min(box.left, ink.left - (ink.right - ink.left));
    return box;
}

GlyphImage GlyphRasterizer::render(char16_t unit)
{
    const Shape shape = shapeOf(unit);
    if (shape.fill.isEmpty() && shape.advance == 0)
        return GlyphImage{0, cellTop, {}};
    const OutlineShape::PixelBox box = boxOf(unit, shape);
    GlyphImage image = paint(shape, box);
    if (box.top > cellTop)
        pressIntoCell(image, box.top - cellTop);
    return image;
}

GlyphImage GlyphRasterizer::renderBlank()
{
    Shape space;
    typefaceOutline(u' ', space.advance, true);
    return paint(space, boxOf(u' ', space));
}

GlyphImage GlyphRasterizer::paint(const Shape& shape, const OutlineShape::PixelBox& box)
{
    GlyphImage image;
    image.width = box.right - box.left;
    image.height = box.top - box.bottom;
    const std::vector<uint8_t> fill = shape.fill.rasterize(library, box.left, box.bottom, image.width, image.height);
    const bool bOutlined = style.outlinePixels > 0;
    const std::vector<uint8_t> border =
        bOutlined ? shape.ink.rasterize(library, box.left, box.bottom, image.width, image.height) : fill;
    image.pixels.resize(fill.size());
    for (size_t i = 0; i < fill.size(); ++i) {
        if (!bOutlined) {
            image.pixels[i] = fill[i] ? uint32_t(fill[i]) << 24 | 0xFFFFFF : kClearWhite;
            continue;
        }
        // White fill over the black border.
        const double f = fill[i] / 255.0;
        const double alpha = f + border[i] / 255.0 * (1.0 - f);
        if (alpha <= 0.0) {
            image.pixels[i] = kClearBlack;
            continue;
        }
        const uint32_t grey = uint32_t(f / alpha * 255.0 + 0.5);
        image.pixels[i] = uint32_t(alpha * 255.0 + 0.5) << 24 | grey << 16 | grey << 8 | grey;
    }
    return image;
}

void GlyphRasterizer::pressIntoCell(GlyphImage& image, int32_t overflow) const
{
    // The first run of blank rows below the top ink: the gap above the letter.
    int32_t row = 0;
    while (row < image.height && isBlankRow(image, row))
        ++row;
    while (row < image.height && !isBlankRow(image, row))
        ++row;
    int32_t gapEnd = row;
    while (gapEnd < image.height && isBlankRow(image, gapEnd))
        ++gapEnd;
    // One blank row stays between accent and letter where there is room.
    const int32_t removable = std::clamp(gapEnd - row - 1, 0, overflow);
    const auto width = ptrdiff_t(image.width);
    image.pixels.erase(image.pixels.begin() + row * width, image.pixels.begin() + (row + removable) * width);
    // Whatever still does not fit is cut off at the top.
    image.pixels.erase(image.pixels.begin(), image.pixels.begin() + (overflow - removable) * width);
    image.height -= overflow;
}
