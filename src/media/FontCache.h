#pragma once
// A font's glyph cache: recently drawn text lines kept as ready-made pictures,
// so that a text drawn every frame costs one quad per cache line instead of
// one per glyph. The cache owns textures of 256 x 256 pixels cut into lines of
// the font's line height; a text is copied once into free lines and drawn
// from them for as long as it keeps being drawn. A line that was not drawn
// for cacheTTLframes frames may take another text. The cache empties itself
// when the drawing device is lost and fills again on demand.

#include "core/KivBase.h"

#include <cstdint>
#include <string>
#include <string_view>

class FontCacheEntry;
class FontQuad;
class Texture;

class FontCache : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The user configuration's section and key of the lines' time-to-live.
    static constexpr std::u16string_view kConfigSection = u"FontCache";
    static constexpr std::u16string_view kTimeToLiveKey = u"cacheTTLframes";
    static constexpr int32_t kDefaultTimeToLive = 2;
    static constexpr int32_t kTextureSide = 256;
    // Columns of a rendered line that one cache line takes: the texture's
    // width less a border column on each side.
    static constexpr int32_t kSliceWidth = kTextureSide - 2;

    // lineHeight is the font's raw height + 1; name is "<font><height>px".
    // Reads the time-to-live from the engine's configuration, writing the
    // default when the key is missing.
    FontCache(int32_t lineHeight, bool bClearWhite, std::u16string name);
    // Destroys every line, then the textures.
    ~FontCache() override;

    // The primary line holding exactly this text, or null. An empty text is
    // never cached.
    FontCacheEntry* findText(std::u16string_view text);
    // The first line, in creation order, that is free or expired, released;
    // a new texture's first line when there is none.
    FontCacheEntry* getFreeEntry();
    // A new texture with its lines; its first line.
    FontCacheEntry* createCacheTexture();
    // Copies the text into as many lines as it needs; the first.
    FontCacheEntry* addTextFromFontQuad(FontQuad& font, std::u16string_view text);
    // Copies a rendered line (width x height bytes of coverage, rows top
    // first) into lines of kSliceWidth columns each; the first.
    FontCacheEntry* addTextFromGDI(const uint8_t* coverage, std::u16string_view text, int32_t width,
                                   int32_t height);

    // Device loss (mode 2 to 1) drops every line and texture.
    void onKIVmodeChange(int oldMode, int newMode) override;
    void purgeIfUnused() override;

    std::u16string name;
    int32_t lineHeight;
    bool bClearWhite;
    int32_t cacheTTLframes = kDefaultTimeToLive;
    // Owners of the cache textures and of the lines, in creation order.
    KivBase textures;
    KivBase entries;

private:
    void readTimeToLive();
    void dropEverything();
    int32_t textureCount() const;
    // Takes a free line for the next part of a text: the first part keeps
    // the text, later parts continue the line before.
    FontCacheEntry* takeLineAfter(FontCacheEntry* previous, std::u16string_view text);
};
