/*
 * Keeps a font's cache lines and the 256-pixel textures they are cut from as two child lists, and
 * hands lines out to texts. A lookup walks the primary lines for an equal text. On a miss, lines
 * come from getFreeEntry, which reuses the first expired primary line (releasing its whole chain)
 * or cuts a fresh texture into lines. A text is split across lines either by how many glyphs a
 * line takes or into fixed slices of rendered coverage. Each line is touched as it is taken, so
 * the next part of the same text cannot take it again in that frame.
 */
#include "media/FontCache.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/MemoryIniFile.h"
#include "media/FontCacheEntry.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"

#include <algorithm>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(FontCache, KivBase)

namespace {

int32_t currentFrame()
{
    return kivCore ? kivCore->frameCounter : 0;
}

// Only FontCacheEntry objects are ever added to entries, so the cast matches every child found
// there.
FontCacheEntry* asEntry(KivBase* child)
{
    return static_cast<FontCacheEntry*>(child);
}

}  // namespace

FontCache::FontCache(int32_t height, bool bWhite, std::u16string cacheName)
    : name(std::move(cacheName)), lineHeight(height), bClearWhite(bWhite)
{
    KIV_ASSERT(lineHeight > 0);
    readTimeToLive();
}

FontCache::~FontCache()
{
    dropEverything();
}

// A line must live at least the frame it was filled in: with less, the next
// part of a long text could take the line that holds the part before it.
void FontCache::readTimeToLive()
{
    if (!kivCore || !kivCore->pConfiguration)
        return;
    MemoryIniFile& configuration = *kivCore->pConfiguration;
    const std::u16string section(kConfigSection);
    const std::u16string key(kTimeToLiveKey);
    if (!configuration.hasKey(section, key))
        configuration.setInt(section, key, kDefaultTimeToLive);
    // Clamped to at least 1 even when the stored value is 0 or negative; with 1, a line drawn in
    // frame 10 may be taken again from frame 11.
    cacheTTLframes = std::max(1, configuration.getInt(section, key));
}

void FontCache::dropEverything()
{
    // Lines go first because each holds a quad that points at a texture in the other list.
    entries.destroyChildren();
    textures.destroyChildren();
}

int32_t FontCache::textureCount() const
{
    int32_t count = 0;
    for (KivBase* texture = textures.getFirstChild(); texture; texture = static_cast<KivBase*>(texture->pNext))
        ++count;
    return count;
}

FontCacheEntry* FontCache::findText(std::u16string_view text)
{
    if (text.empty())
        return nullptr;
    // Only primary lines carry a text; continuation lines keep an empty one, and empty queries
    // return above, so they never match.
    for (KivBase* child = entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        FontCacheEntry* _o = asEntry(child);
        if (_o->text == text) {
            KIV_ASSERT(_o->bPrimaryLine);
            return _o;
        }
    }
    return nullptr;
}

FontCacheEntry* FontCache::getFreeEntry()
{
    const int64_t frame = currentFrame();
    for (KivBase* child = entries.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        FontCacheEntry* entry = asEntry(child);
        // Only primary lines are candidates, since continuation lines are freed together with
        // their primary by release. The frame is widened to 64 bits before the TTL is added. With
        // TTL 2, a line last used in frame 10 may be taken from frame 12 on.
        if (entry->bPrimaryLine && frame >= int64_t(entry->lastUsedFrame) + cacheTTLframes) {
            entry->release();
            return entry;
        }
    }
    return createCacheTexture();
}

FontCacheEntry* FontCache::createCacheTexture()
{
    // Whole lines only: a lineHeight of 17 gives 256 / 17 = 15 lines over rows 0 to 254, and the
    // last row stays unused. A lineHeight above 256 gives no lines and trips the assert below.
    const int32_t linesPerTexture = kTextureSide / lineHeight;
    Texture* texture = new Texture(kTextureSide, kTextureSide, Texture::KEEP_SOURCE);
    texture->name = formatString(u"FontCacheTex%s[%d]", name, textureCount());
    textures.addChild(texture);
    MemoryImageFile& image = *texture->getSavedSourceData();
    // The source image is cleared according to bClearWhite and uploaded whole before any line is
    // filled.
    image.clear(nullptr, bClearWhite);
    texture->copyImageData(image);

    FontCacheEntry* result = nullptr;
    // Each line spans the texture's full width and one lineHeight of rows; the first is returned
    // and the rest stay free for later texts.
    for (int32_t o = 0; o < linesPerTexture; ++o) {
        FontCacheEntry* entry =
            new FontCacheEntry(texture, IntRect{0, o * lineHeight, (o + 1) * lineHeight, kTextureSide});
        entries.addChild(entry);
        if (!result)
            result = entry;
    }
    KIV_ASSERT(result!=NULL);
    return result;
}

FontCacheEntry* FontCache::takeLineAfter(FontCacheEntry* previous, std::u16string_view text)
{
    FontCacheEntry* line = getFreeEntry();
    // Touched before filling: a new or released line has lastUsedFrame kFree and would otherwise
    // be handed out again for the next part of the same text.
    line->touch();
    if (previous) {
        // Parts are chained through the entry's own pNext, not through the order of the sibling
        // list.
        previous->pNext = line;
        line->bPrimaryLine = false;
    } else {
        line->text = text;
    }
    return line;
}

FontCacheEntry* FontCache::addTextFromFontQuad(FontQuad& font, std::u16string_view text)
{
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    std::u16string_view rest = text;
    while (!rest.empty()) {
        // The whole text is passed each time, but only the first line stores it. The loop advances
        // only because each fill copies at least one code unit, which the entry asserts.
        FontCacheEntry* line = takeLineAfter(previous, text);
        if (!first)
            first = line;
        rest.remove_prefix(size_t(line->fillCacheFromFontQuad(font, rest)));
        previous = line;
    }
    return first;
}

FontCacheEntry* FontCache::addTextFromGDI(const uint8_t* coverage, std::u16string_view text, int32_t width,
                                          int32_t height)
{
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    // Slices of 254 columns: a 600-pixel line becomes [0,254), [254,508) and [508,600) in three
    // lines. A width of 0 yields no line and a null result.
    for (int32_t left = 0; left < width; left += kSliceWidth) {
        const int32_t right = std::min(left + kSliceWidth, width);
        FontCacheEntry* line = takeLineAfter(previous, text);
        if (!first)
            first = line;
        line->fillCacheFromGDI(coverage, width, height, IntRect{left, 0, height, right});
        previous = line;
    }
    return first;
}

// Lines are dropped before the textures they lie on.
void FontCache::onKIVmodeChange(int oldMode, int newMode)
{
    if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN)
        dropEverything();
}

void FontCache::purgeIfUnused()
{
    dropEverything();
}
