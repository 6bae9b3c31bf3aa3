/*
 * Builds a bitmap font from page textures whose skins are glyph quads. Each page position is
 * mapped to a UTF-16 unit through the language's code page table, and glyphs are kept in 256-slot
 * symbol pages allocated on first use. Loading sets the raw metrics from the glyphs;
 * setupCompositeChars then pairs base glyphs with accent quads, and createCache makes a line cache
 * sized from the height. Measuring adds per-unit advances, and drawing places accents first, then
 * either one quad per glyph or the cached lines of the text. Calls with the SYSTEM_FONT flag go to
 * a system font made on first use.
 */
#include "media/FontQuad.h"

#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "media/CodePointTable.h"
#include "media/FontCache.h"
#include "media/FontCacheEntry.h"
#include "media/FontGDI.h"
#include "media/KivGraphics.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/TextAlignment.h"
#include "media/Texture.h"
#include "text/Language.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(FontQuad, KivBase)

namespace {

// The code index that never takes a glyph.
constexpr int32_t kSpaceIndex = 32;
// Code indices above this are the extra pages' glyphs, which must not be
// taller than the 8-bit ones.
constexpr int32_t kLastEightBitIndex = 255;
// Extra pages continue after the 256 indices of the 8-bit pages.
constexpr int32_t kExtraPagesFirstIndex = 256;
// A glyph hangs from its top-left corner.
constexpr int kTopLeftAnchor = 7;
// Colour codes: the marker and the eight units of "{rrggbb}" after it.
constexpr char16_t kColourMarker = 0x1E;
constexpr size_t kColourCodeLength = 8;

// One composed letter: the base glyph and the accent it is drawn from, plus the accent's y offset,
// which is either kAuto (placed from the font's case lines) or a fixed value.
struct Composite {
    char16_t composite;
    char16_t base;
    char16_t accent;
    int32_t accentY;
};

constexpr int32_t kAuto = FontQuad::kAutomaticAccentY;
constexpr char16_t kGrave = 0x0060;
constexpr char16_t kAcute = 0x00B4;
constexpr char16_t kCircumflex = 0x02C6;
constexpr char16_t kTilde = 0x02DC;
constexpr char16_t kDiaeresis = 0x00A8;
constexpr char16_t kRing = 0x00B0;
constexpr char16_t kCedilla = 0x00B8;
constexpr char16_t kOgonek = 0x02DB;
constexpr char16_t kDotAbove = 0x02D9;
// The accented i-letters stand on a dotless i, which the pages carry at U+007F.
constexpr char16_t kDotlessBase = 0x007F;

// Used only when the language's code page is 1250; the ogonek entries keep a fixed offset of 0.
constexpr Composite kPolishComposites[] = {
    {0x0104, u'A', kOgonek, 0}, {0x0106, u'C', kAcute, kAuto}, {0x0118, u'E', kOgonek, 0},
    {0x0143, u'N', kAcute, kAuto}, {0x00D3, u'O', kAcute, kAuto}, {0x015A, u'S', kAcute, kAuto},
    {0x0179, u'Z', kAcute, kAuto}, {0x017B, u'Z', kDotAbove, kAuto}, {0x0105, u'a', kOgonek, 0},
    {0x0107, u'c', kAcute, kAuto}, {0x0119, u'e', kOgonek, 0}, {0x0144, u'n', kAcute, kAuto},
    {0x00F3, u'o', kAcute, kAuto}, {0x015B, u's', kAcute, kAuto}, {0x017A, u'z', kAcute, kAuto},
    {0x017C, u'z', kDotAbove, kAuto},
};

// Used only for code page 1252. Each composite appears once, so the order of the entries does not
// matter.
constexpr Composite kWesternComposites[] = {
    {0x0178, u'Y', kDiaeresis, kAuto},
    {0x00C0, u'A', kGrave, kAuto}, {0x00C1, u'A', kAcute, kAuto}, {0x00C2, u'A', kCircumflex, kAuto},
    {0x00C3, u'A', kTilde, kAuto}, {0x00C4, u'A', kDiaeresis, kAuto}, {0x00C5, u'A', kRing, kAuto},
    {0x00C7, u'C', kCedilla, 0},
    {0x00C8, u'E', kGrave, kAuto}, {0x00C9, u'E', kAcute, kAuto}, {0x00CA, u'E', kCircumflex, kAuto},
    {0x00CB, u'E', kDiaeresis, kAuto},
    {0x00CC, u'I', kGrave, kAuto}, {0x00CD, u'I', kAcute, kAuto}, {0x00CE, u'I', kCircumflex, kAuto},
    {0x00CF, u'I', kDiaeresis, kAuto},
    {0x00D1, u'N', kTilde, kAuto},
    {0x00D2, u'O', kGrave, kAuto}, {0x00D3, u'O', kAcute, kAuto}, {0x00D4, u'O', kCircumflex, kAuto},
    {0x00D5, u'O', kTilde, kAuto}, {0x00D6, u'O', kDiaeresis, kAuto},
    {0x00D9, u'U', kGrave, kAuto}, {0x00DA, u'U', kAcute, kAuto}, {0x00DB, u'U', kCircumflex, kAuto},
    {0x00DC, u'U', kDiaeresis, kAuto},
    {0x00DD, u'Y', kAcute, kAuto},
    {0x00E0, u'a', kGrave, kAuto}, {0x00E1, u'a', kAcute, kAuto}, {0x00E2, u'a', kCircumflex, kAuto},
    {0x00E3, u'a', kTilde, kAuto}, {0x00E4, u'a', kDiaeresis, kAuto}, {0x00E5, u'a', kRing, kAuto},
    {0x00E7, u'c', kCedilla, 0},
    {0x00E8, u'e', kGrave, kAuto}, {0x00E9, u'e', kAcute, kAuto}, {0x00EA, u'e', kCircumflex, kAuto},
    {0x00EB, u'e', kDiaeresis, kAuto},
    {0x00EC, kDotlessBase, kGrave, kAuto}, {0x00ED, kDotlessBase, kAcute, kAuto},
    {0x00EE, kDotlessBase, kCircumflex, kAuto}, {0x00EF, kDotlessBase, kDiaeresis, kAuto},
    {0x00F1, u'n', kTilde, kAuto},
    {0x00F2, u'o', kGrave, kAuto}, {0x00F3, u'o', kAcute, kAuto}, {0x00F4, u'o', kCircumflex, kAuto},
    {0x00F5, u'o', kTilde, kAuto}, {0x00F6, u'o', kDiaeresis, kAuto},
    {0x00F9, u'u', kGrave, kAuto}, {0x00FA, u'u', kAcute, kAuto}, {0x00FB, u'u', kCircumflex, kAuto},
    {0x00FC, u'u', kDiaeresis, kAuto},
    {0x00FD, u'y', kAcute, kAuto}, {0x00FF, u'y', kDiaeresis, kAuto},
};

KivGraphics& quadGraphics()
{
    // Rendering needs an active graphics object, and its absence is an assertion failure.
    KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics);
    return *graphics;
}

std::u16string currentText(StringId id)
{
    const Language* language = Language::active();
    // Empty without an active language, which makes setupCompositeChars return early.
    return language ? std::u16string(language->getText(id)) : std::u16string();
}

bool isLowerCaseBase(char16_t base)
{
    // The dotless base counts as lower case, so the accented i letters are placed against the
    // lowercase line.
    return (base >= u'a' && base <= u'z') || base == kDotlessBase;
}

}  // namespace

FontQuad::FontQuad() = default;

FontQuad::~FontQuad()
{
    delete pGDIFont;
    delete pCache;
}

// --- loading --------------------------------------------------------------------

void FontQuad::addSourceTextures(const std::u16string& fontName)
{
    // The name is stored first because createCache builds the cache's name from it.
    name = fontName;
    // The extra series is optional: a font with no first extra page simply has no glyphs from
    // index 256 on.
    addPageSeries(fontName, 0);
    addPageSeries(fontName + u"Extra", kExtraPagesFirstIndex);
}

void FontQuad::addPageSeries(const std::u16string& prefix, int32_t firstIndex)
{
    ResourceManager* resources = ResourceManager::active();
    KIV_ASSERT(resources);
    // Pages are looked up as prefix plus 1, 2 and so on, stopping at the first name the resources
    // lack. Only page 1 resets the index; later pages continue where the previous one ended.
    for (int32_t page = 1;; ++page) {
        KivBase* resource = resources->find(false, formatString(u"%s%d", prefix, page));
        if (!resource)
            return;
        auto* texture = dynamic_cast<Texture*>(resource);
        KIV_ASSERT(texture);
        addSourceTexture(texture, page == 1 ? firstIndex : -1);
    }
}

void FontQuad::addSourceTexture(Texture* _pTexture, int32_t firstIndex)
{
    // -1 keeps counting from the previous page, so a series' pages fill consecutive indices.
    if (firstIndex != -1)
        nextSymbolToLoad = uint16_t(firstIndex);
    // Rebuilt for each page from the active language's code page; it turns a page index into the
    // unit the glyph is stored under.
    const CodePointTable table = CodePointTable::forCodePage(currentText(STR_LANGUAGECODEPAGE));
    const size_t codepage2unicodeEntries = table.units.size();
    // Every skin of this page must have an index inside the table.
    KIV_ASSERT(nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries);

    // A page may hold 8-bit glyphs and extra ones alike (the tiny face's one
    // page in a code page with a table file): the extra glyphs are measured
    // against the height that counts this page's 8-bit glyphs too.
    std::vector<Symbol*> extraSymbols;
    for (Skin* skin : _pTexture->skins) {
        const int32_t index = nextSymbolToLoad;
        // Index 32 takes no glyph, but its skin still uses up the index, so the glyphs after it
        // keep their positions.
        if (index != kSpaceIndex) {
            Symbol* sym = &getSymbol(table.units[size_t(index)]);
            // A unit may get only one glyph; two indices that map to the same unit fail here.
            KIV_ASSERT(sym->pBaseQuad==NULL);
            sym->pBaseQuad = dynamic_cast<Quad*>(skin);
            KIV_ASSERT(sym->pBaseQuad);
            sym->pBaseQuad->setAlignment(kTopLeftAnchor);
            // Each glyph starts with the font's default spacing; composites later copy their
            // base's spacing.
            sym->spacing = defaultSpacing;
            if (index > kLastEightBitIndex)
                extraSymbols.push_back(sym);
        }
        nextSymbolToLoad = uint16_t(index + 1);
    }
    // Recomputed after each page, before the extra glyphs are checked against the new height.
    updateMetrics();
    for (Symbol* sym : extraSymbols)
        KIV_ASSERT(sym->pBaseQuad->height<=fontHeightRaw);
}

void FontQuad::updateMetrics()
{
    // The height is the tallest glyph stored under units U+0000 to U+00FF, whichever page index
    // they came from. The baseline is the height of the first of 'A', 'a' and '0' that has a
    // glyph: an 'A' 14 high sets it to 14 even when 'a' exists. With none of the three, the
    // baseline keeps its previous value.
    int32_t tallest = 0;
    for (int unit = 0; unit <= kLastEightBitIndex; ++unit)
        tallest = std::max(tallest, glyphHeight(char16_t(unit)));
    fontHeightRaw = tallest;
    for (char16_t unit : {u'A', u'a', u'0'}) {
        const Symbol* symbol = findSymbol(unit);
        if (symbol && symbol->pBaseQuad) {
            fontBaselineRaw = int32_t(symbol->pBaseQuad->height);
            break;
        }
    }
}

int32_t FontQuad::glyphHeight(char16_t unit) const
{
    const Symbol* symbol = findSymbol(unit);
    return symbol && symbol->pBaseQuad ? int32_t(symbol->pBaseQuad->height) : 0;
}

void FontQuad::setupCompositeChars()
{
    // Composites are built only when the language says exactly "Yes", and only code pages 1250 and
    // 1252 have tables; other code pages get none.
    if (currentText(STR_LANGUAGECOMPOSITECHARS) != u"Yes")
        return;
    const std::u16string codePage = currentText(STR_LANGUAGECODEPAGE);
    auto build = [this](const auto& composites) {
        for (const Composite& c : composites)
            setCompositeChar(c.composite, c.base, c.accent, c.accentY);
    };
    if (codePage == u"1250")
        build(kPolishComposites);
    else if (codePage == u"1252")
        build(kWesternComposites);
}

void FontQuad::setCompositeChar(char16_t composite, char16_t base, char16_t accent, int32_t accentY)
{
    // getSymbol allocates an empty page for a base or accent that was never loaded; a missing base
    // then gives a null quad.
    Quad* baseQuad = getSymbol(base).pBaseQuad;
    const int32_t baseSpacing = getSymbol(base).spacing;
    Quad* accentQuad = getSymbol(accent).pBaseQuad;

    Symbol* sym = &getSymbol(composite);
    sym->pBaseQuad = baseQuad;
    sym->pAccentQuad = accentQuad;
    KIV_ASSERT(sym->pAccentQuad!=NULL);
    // A base without a glyph is as narrow as nothing: the accent sits at its pen.
    const float baseWidth = baseQuad ? baseQuad->width : 0.0f;
    // Centres the accent over the base: a base 10 wide and an accent 5 wide give (10 + 1 - 5) *
    // 0.5 = 3, truncated toward zero.
    sym->accentX = int32_t((baseWidth + 1.0f - accentQuad->width) * 0.5f);
    if (accentY == kAutomaticAccentY) {
        const int32_t line = isLowerCaseBase(base) ? fontLowercaseLineRaw : fontUppercaseLineRaw;
        // Automatic placement offsets the accent by its height against the case line: an accent 4
        // high over an uppercase line of 3 gives 4 - 3 + 1 = 2.
        sym->accentY = int32_t(accentQuad->height) - line + 1;
    } else {
        sym->accentY = accentY;
    }
    // The composite advances like its base, since its width comes from the base quad.
    sym->spacing = baseSpacing;
}

FontQuad::Symbol& FontQuad::getSymbol(char16_t unit)
{
    // The high byte picks a page and the low byte a slot, so U+0104 lives in page 1, slot 4. A
    // page is allocated only while its pointer is null and is not replaced afterwards, so returned
    // references stay valid.
    std::unique_ptr<std::array<Symbol, 256>>& page = pages[unit >> 8];
    if (!page)
        page = std::make_unique<std::array<Symbol, 256>>();
    return (*page)[unit & 0xFF];
}

const FontQuad::Symbol* FontQuad::findSymbol(char16_t unit) const
{
    const std::unique_ptr<std::array<Symbol, 256>>& page = pages[unit >> 8];
    // Never allocates: the result is null for an unused page, and a found symbol may still lack a
    // quad.
    return page ? &(*page)[unit & 0xFF] : nullptr;
}

void FontQuad::createCache()
{
    // Replaces any earlier cache and drops its lines. Call it after loading, because the line
    // height is the raw height plus one.
    delete pCache;
    pCache = new FontCache(fontHeightRaw + 1, bCacheClearWhite, formatString(u"%s%dpx", name, fontHeightRaw));
    onPresentationChange();
}

// Following the device's pixel scale would need the text's origin snapped to
// picture pixels and its position kept out of the scale; with scaling locked
// the font draws texel for design unit.
void FontQuad::onPresentationChange()
{
    scaleX = 1.0f;
    scaleY = 1.0f;
    scaleZ = 1.0f;
    // With scale 1, the scaled metrics equal the raw ones.
    fontHeight = int32_t(float(fontHeightRaw) * scaleY);
    fontBaseline = int32_t(float(fontBaselineRaw) * scaleY);
    fontUppercaseLine = int32_t(float(fontUppercaseLineRaw) * scaleY);
    fontLowercaseLine = int32_t(float(fontLowercaseLineRaw) * scaleY);
}

// --- measuring ------------------------------------------------------------------

int32_t FontQuad::advanceRaw(char16_t unit, bool bWithSpacing) const
{
    // Glyph width plus spacing, or defaultAdvance for a unit without a glyph. Spacing applies only
    // when asked for and when the unit has a symbol slot: width 7 with spacing 1 advances 8.
    const Symbol* symbol = findSymbol(unit);
    const int32_t spacing = bWithSpacing && symbol ? symbol->spacing : 0;
    if (symbol && symbol->pBaseQuad)
        return int32_t(symbol->pBaseQuad->width) + spacing;
    return defaultAdvance + spacing;
}

IntPoint FontQuad::measureRaw(std::u16string_view text, bool bCountTrailingSpacing, int32_t flags,
                              int32_t* widthLimit)
{
    // The system font fits no width, so the limit reports every unit as fitting.
    if (flags & TextAlignment::SYSTEM_FONT) {
        if (widthLimit)
            *widthLimit = int32_t(text.size());
        return ensureGDIFont().measureRaw(text);
    }
    int32_t width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool bLast = i + 1 == text.size();
        // The last unit's spacing counts only with bCountTrailingSpacing, so alignment can leave
        // trailing spacing out.
        const int32_t advance = advanceRaw(text[i], !bLast || bCountTrailingSpacing);
        // widthLimit is the maximum raw width going in and the count of units that fit coming out:
        // advances 5, 5, 5 against 12 stop at the third unit, returning width 10 and count 2.
        if (widthLimit && width + advance > *widthLimit) {
            *widthLimit = int32_t(i);
            return {width, fontHeightRaw};
        }
        width += advance;
    }
    if (widthLimit)
        *widthLimit = int32_t(text.size());
    return {width, fontHeightRaw};
}

Vec3 FontQuad::measureText(std::u16string_view text, bool bCountTrailingSpacing, int32_t flags,
                           int32_t* widthLimit)
{
    if (flags & TextAlignment::SYSTEM_FONT) {
        if (widthLimit)
            *widthLimit = int32_t(text.size());
        return ensureGDIFont().measureText(text);
    }
    if (widthLimit)
        *widthLimit = int32_t(float(*widthLimit) / scaleX);
    const IntPoint raw = measureRaw(text, bCountTrailingSpacing, flags, widthLimit);
    return {float(raw.x) * scaleX, float(raw.y) * scaleY, 0.0f};
}

IntPoint FontQuad::measureLines(std::u16string_view text)
{
    IntPoint total;
    while (!text.empty()) {
        // Colour codes are not drawn: each segment between them is measured with its trailing
        // spacing, and the marker plus its eight units are skipped. "ab", a code, then "cd"
        // measure as "ab" plus "cd".
        const size_t marker = text.find(kColourMarker);
        const IntPoint part = measureRaw(text.substr(0, marker), true);
        total.x += part.x;
        // The height is that of the tallest segment.
        total.y = std::max(total.y, part.y);
        if (marker == std::u16string_view::npos)
            break;
        // A code cut short by the end of the text takes the rest with it.
        text.remove_prefix(std::min(text.size(), marker + 1 + kColourCodeLength));
    }
    return total;
}

Vec3 FontQuad::measureLinesScaled(std::u16string_view text)
{
    const IntPoint raw = measureLines(text);
    return {float(raw.x) * scaleX, float(raw.y) * scaleY, 0.0f};
}

// --- drawing --------------------------------------------------------------------

IntPoint FontQuad::originOffset(int32_t flags, int32_t rawWidth) const
{
    // Alignment reads the height, the baseline and the uppercase line.
    return TextAlignment::offset(flags, rawWidth, {fontHeightRaw, fontBaselineRaw, fontUppercaseLineRaw});
}

RectF FontQuad::textBox(int32_t flags, std::u16string_view text)
{
    if (flags & TextAlignment::SYSTEM_FONT)
        return ensureGDIFont().textBox(flags, text);
    // Trailing spacing is left out of the width, so centred and right-aligned boxes end at the
    // last glyph; the box is the full font height.
    const int32_t width = measureRaw(text, false).x;
    const IntPoint offset = originOffset(flags, width);
    const float left = float(offset.x) * scaleX;
    const float top = float(offset.y) * scaleY;
    return {left, top - float(fontHeightRaw) * scaleY, left + float(width) * scaleX, top};
}

void FontQuad::renderText(Renderable* renderable, int32_t flags, std::u16string_view text)
{
    if (text.empty())
        return;
    if (flags & TextAlignment::SYSTEM_FONT) {
        ensureGDIFont().renderText(renderable, flags, text);
        return;
    }
    const int32_t width = measureRaw(text, false).x;
    const IntPoint offset = originOffset(flags, width);
    // The aligned origin is truncated to whole design units before the pen is placed.
    const float x = std::trunc(float(offset.x) * scaleX);
    const float y = std::trunc(float(offset.y) * scaleY);

    Renderable pen;
    pen.color = renderable->color;
    pen.bSkipVisibility = true;
    pen.preXform = renderable->xform;
    // The pen carries the caller's world transform plus the font scale and the origin, so glyph
    // positions below are given in raw units.
    pen.scale = {scaleX, scaleY, scaleZ};
    pen.position = {x, y, 0.0f};
    pen.updateXform();

    // The cache is used only when caching is allowed on the font and on the graphics, the NO_CACHE
    // flag is absent, the text has at least kCachedTextLength units, and createCache has made a
    // cache.
    const bool bCached = bCacheEnabled && quadGraphics().bEnableFontCache && !(flags & TextAlignment::NO_CACHE) &&
                         text.size() >= kCachedTextLength && pCache;
    // Accents come first in both paths, because cache lines hold only base glyphs.
    drawAccents(pen, text);
    if (bCached)
        drawCachedLines(pen, text);
    else
        drawGlyphs(pen, text);
}

void FontQuad::drawAccents(const Renderable& textOrigin, std::u16string_view text)
{
    Renderable accent;
    accent.color = textOrigin.color;
    accent.bSkipVisibility = true;
    accent.preXform = textOrigin.xform;
    // The accent pen advances in raw units with the same advances the glyphs use, and the pen's
    // transform supplies the scale.
    int32_t x = 0;
    for (char16_t unit : text) {
        const Symbol* symbol = findSymbol(unit);
        if (symbol && symbol->pAccentQuad) {
            const Vec3 at{float(x + symbol->accentX), float(symbol->accentY), 0.0f};
            accent.setPlacement(symbol->pAccentQuad, &at, nullptr, nullptr, nullptr);
            accent.render();
        }
        x += advanceRaw(unit, true);
    }
}

void FontQuad::drawGlyphs(Renderable& pen, std::u16string_view text)
{
    Vec3 at = pen.position;
    for (char16_t unit : text) {
        const Symbol* symbol = findSymbol(unit);
        if (symbol && symbol->pBaseQuad) {
            pen.setPlacement(symbol->pBaseQuad, &at, nullptr, nullptr, nullptr);
            pen.render();
        }
        // Truncated after each step so every glyph starts on a whole unit; a unit without a glyph
        // only advances the pen.
        at.x = std::trunc(float(advanceRaw(unit, true)) * scaleX + at.x);
    }
}

void FontQuad::drawCachedLines(Renderable& pen, std::u16string_view text)
{
    Vec3 at = pen.position;
    // Each line draws at the pen, then the pen moves right by the line's scaled width (truncated),
    // so the next part continues the text.
    for (FontCacheEntry* line = getCacheEntry(text); line; line = line->pNext) {
        line->render(&pen);
        at.x += std::trunc(line->pQuad->width * scaleX);
        pen.setPosition(at);
    }
}

void FontQuad::drawText(const Vec3& position, uint32_t colour, int32_t flags, std::u16string_view text)
{
    Renderable placed;
    placed.color = colour;
    placed.setPosition(position);
    renderText(&placed, flags, text);
}

void FontQuad::drawTextShadowed(Renderable* renderable, int32_t flags, const Vec3& shadowOffset,
                                uint32_t shadowColour, std::u16string_view text)
{
    // With shadows on, the shadow is drawn first at the offset in its colour, then the position
    // and colour are restored. The caller's renderable ends as it came, and the text is drawn
    // after the shadow.
    if (quadGraphics().bTextShadows) {
        const Vec3 position = renderable->position;
        const uint32_t colour = renderable->color;
        renderable->setPosition({position.x + shadowOffset.x, position.y + shadowOffset.y, position.z + shadowOffset.z});
        renderable->color = shadowColour;
        renderText(renderable, flags, text);
        renderable->setPosition(position);
        renderable->color = colour;
    }
    renderText(renderable, flags, text);
}

void FontQuad::drawShadowedTextAt(const Vec3& position, uint32_t colour, const Vec3& shadowOffset,
                                  uint32_t shadowColour, std::u16string_view text)
{
    Renderable placed;
    placed.color = colour;
    placed.setPosition(position);
    // The text is centred on the position with its bottom at the position.
    drawTextShadowed(&placed, TextAlignment::CENTER | TextAlignment::BOTTOM, shadowOffset, shadowColour, text);
}

FontCacheEntry* FontQuad::getCacheEntry(std::u16string_view text)
{
    // Reached only when pCache is set, which renderText checks before choosing the cached path.
    KIV_ASSERT(pCache);
    if (FontCacheEntry* line = pCache->findText(text))
        return line;
    return pCache->addTextFromFontQuad(*this, text);
}

FontGDI& FontQuad::ensureGDIFont()
{
    // Made on first need with the font's scaled height at that moment and kept until the font is
    // destroyed; later metric changes do not remake it.
    if (!pGDIFont)
        pGDIFont = new FontGDI(fontHeight, Vec3{kSystemFontScaleX, 1.0f, 1.0f}, std::u16string(kSystemFontFace));
    return *pGDIFont;
}
