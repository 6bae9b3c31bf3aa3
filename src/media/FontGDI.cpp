/*
 * Draws text with a system font by rendering each new line whole into a zeroed byte buffer of
 * coverage. That coverage goes to the font's own cache in 254-column slices, and the chained cache
 * lines are drawn side by side. measureRaw fixes the size used for alignment, rendering and the
 * text box alike. Each line quad gets its own transform, built from the text's scale, the pen
 * position and the caller's world transform.
 */
#include "media/FontGDI.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/TextAlignment.h"
#include "platform/SystemFont.h"

#include <algorithm>
#include <vector>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(FontGDI, KivBase)

FontGDI::FontGDI(int32_t height, Vec3 textScale, const std::u16string& fontName)
    : heightPixels(height),
      fontHeightRaw(int32_t(float(height) / textScale.y)),
      fontBaselineRaw(fontHeightRaw * 80 / 100),
      fontUppercaseLineRaw(fontHeightRaw * 20 / 100),
      fontLowercaseLineRaw(fontHeightRaw * 34 / 100),
      scale(textScale)
{
    KIV_LOG(u"Creating GDI font (height=%d pixels, raw=%d).", heightPixels, fontHeightRaw);
    KIV_LOG(u"fontBaselineRaw=%d, fontUppercaseLineRaw=%d, fontLowercaseLineRaw=%d", fontBaselineRaw,
            fontUppercaseLineRaw, fontLowercaseLineRaw);
    // Face names of 31 units or more fail before the system is asked for the font.
    if (!(fontName.length() < kFaceNameUnits - 1))
        ErrorManager::fail(
            ErrorManager::assertionReport("fontName.length()<LF_FACESIZE-1", KIV_FUNCTION_NAME, __FILE__, __LINE__));
    pSystemFont = SystemFont::open(wideToUtf8(fontName), fontHeightRaw);
    if (!pSystemFont)
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(FatalText::NoFont, fontName),
                             u"No system font draws %s at %d pixels (hFont!=NULL).", fontName, fontHeightRaw);
    // On this system the face is a stand-in; the log says which.
    KIV_LOG(u"%s is drawn with %s (%s).", fontName, utf8ToWide(pSystemFont->familyName()),
            utf8ToWide(pSystemFont->filePath()));
    // The cache clears to white and uses lines one pixel taller than the raw height; its name
    // carries the pixel height, not the raw one.
    pCache = new FontCache(fontHeightRaw + 1, true, formatString(u"%s%dpx", fontName, heightPixels));
}

FontGDI::~FontGDI()
{
    delete pCache;
}

IntPoint FontGDI::measureRaw(std::u16string_view text, int32_t* leftMargin, int32_t* rightMargin)
{
    if (text.empty())
        return IntPoint{0, fontHeightRaw};
    const SystemFont::Extent extent = pSystemFont->textExtent(text);
    const int32_t firstA = pSystemFont->charWidths(text.front()).a;
    const int32_t lastC = pSystemFont->charWidths(text.back()).c;
    // Each margin is 1 plus the overhang: a first value of -2 gives a left margin of 3, and a last
    // value of 1 gives 1, so a 50-pixel extent measures 54.
    const int32_t left = 1 + (firstA < 0 ? -firstA : 0);
    const int32_t right = 1 + (lastC < 0 ? -lastC : 0);
    if (leftMargin)
        *leftMargin = left;
    if (rightMargin)
        *rightMargin = right;
    // Summed in 64 bits and clamped, so a huge extent cannot wrap the 32-bit width.
    const int64_t width = int64_t(extent.width) + left + right;
    return IntPoint{int32_t(std::min<int64_t>(width, INT32_MAX)), extent.height};
}

Vec3 FontGDI::measureText(std::u16string_view text)
{
    const IntPoint raw = measureRaw(text);
    return Vec3{float(raw.x) * scale.x, float(raw.y) * scale.y, 0.0f};
}

FontCacheEntry* FontGDI::getCacheEntry(std::u16string_view text)
{
    if (FontCacheEntry* cached = pCache->findText(text))
        return cached;
    return renderToCache(text);
}

// White ink on black, taken as coverage: the cache makes it the alpha of
// white texels, which the draw's colour then tints.
FontCacheEntry* FontGDI::renderToCache(std::u16string_view text)
{
    int32_t leftMargin = 0;
    // The left margin becomes the x the system draws at, so ink that starts left of the first pen
    // position still lands inside the buffer.
    const IntPoint size = measureRaw(text, &leftMargin);
    if (size.x <= 0 || size.y <= 0)
        return nullptr;
    // Clamped to 4096 columns. The buffer is width by height bytes, all zero, which reads as no
    // coverage.
    const int32_t width = std::min(size.x, kWidestRenderedLine);
    std::vector<uint8_t> coverage(size_t(width) * size_t(size.y), 0);
    pSystemFont->drawText(text, leftMargin, 0, coverage.data(), width, size.y);
    // The clamped width is passed so the cache slices only the buffer that exists.
    return pCache->addTextFromGDI(coverage.data(), text, width, size.y);
}

// Each cache line is drawn with its top-left corner at the pen, in the
// text's own scale, and then placed by the renderable's world transform, so
// that a scaled text stands where its renderable stands and its lines meet
// without a seam. (A line subtracts its quad's origin after the transform it
// is given; the origin is added back here for that.)
Matrix FontGDI::lineTransform(const Quad& quad, float penX, float penY, const Matrix& world) const
{
    const Vec3& origin = quad.origin;
    Matrix transform = Matrix::translation(-origin.x, -origin.y, -origin.z) * Matrix::scaling(scale) *
                       Matrix::translation(penX, penY, 0.0f) * world;
    transform.m[3][0] += origin.x;
    transform.m[3][1] += origin.y;
    transform.m[3][2] += origin.z;
    return transform;
}

RectF FontGDI::textBox(int32_t flags, std::u16string_view text)
{
    const IntPoint size = measureRaw(text);
    // Uses the same offset renderText uses, so the box matches the drawn lines; the box spans
    // size.y times scale.y from the offset's y toward smaller y.
    const IntPoint offset = TextAlignment::offset(flags, size.x, metrics());
    const float left = float(offset.x) * scale.x;
    const float top = float(offset.y) * scale.y;
    return {left, top - float(size.y) * scale.y, left + float(size.x) * scale.x, top};
}

void FontGDI::renderText(Renderable* renderable, int32_t flags, std::u16string_view text)
{
    if (text.empty())
        return;
    // Only the width feeds the alignment; the vertical placement comes from the font's metrics.
    const int32_t width = measureRaw(text).x;
    const IntPoint offset = TextAlignment::offset(flags, width, metrics());
    float penX = float(offset.x) * scale.x;
    const float penY = float(offset.y) * scale.y;

    Renderable pen;
    pen.color = renderable->color;
    pen.bSkipVisibility = true;
    // A null entry skips the loop. Each later line starts where the previous quad's scaled width
    // ends, so the slices meet end to end.
    for (FontCacheEntry* line = getCacheEntry(text); line; line = line->pNext) {
        pen.preXform = lineTransform(*line->pQuad, penX, penY, renderable->xform);
        pen.updateXform();
        line->render(&pen);
        penX += line->pQuad->width * scale.x;
    }
}

void FontGDI::drawText(Vec3 position, uint32_t color, int32_t flags, std::u16string_view text)
{
    // The fresh renderable carries only the position and colour, so the text is placed by the
    // position alone.
    Renderable origin;
    origin.color = color;
    origin.bSkipVisibility = true;
    origin.position = position;
    origin.updateXform();
    renderText(&origin, flags, text);
}
