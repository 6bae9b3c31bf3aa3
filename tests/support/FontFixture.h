#pragma once
// Bitmap fonts for tests: font pages of glyphs of chosen sizes written to a
// temporary folder, the language row that names their code page, and a
// drawing device that notes where each quad lands.

#include "core/FileManager.h"
#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "engine/Kiv.h"
#include "media/FontQuad.h"
#include "media/IntPoint.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/RasterGraphicsBackend.h"
#include "text/Language.h"

#include "support/GameFonts.h"
#include "support/TestFiles.h"
#include "support/TestGraphics.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

// The English row with its code-page, composite and reading-order texts
// replaced, as the current language while the object lives.
class FixtureLanguage {
public:
    explicit FixtureLanguage(const char16_t* codePage, const char16_t* composites = u"Yes",
                             const char16_t* readingOrder = u"LTR")
        : row(*kBuiltInTextRows[LANGUAGE_ENGLISH]), rows(kBuiltInTextRows)
    {
        row[STR_LANGUAGECODEPAGE] = codePage;
        row[STR_LANGUAGECOMPOSITECHARS] = composites;
        row[STR_LANGUAGEREADINGORDER] = readingOrder;
        rows[LANGUAGE_ENGLISH] = &row;
        language = std::make_unique<Language>(rows);
        language->setCurrentLanguage(LANGUAGE_ENGLISH);
    }

private:
    TextRow row;
    TextRows rows;
    std::unique_ptr<Language> language;
};

// Where a draw put its quad: the world position of its top-left corner, its
// size in world units, the texture it was drawn with, the draw colour, the
// texture coordinates of its top-left corner, where the world transform
// put the drawn object's origin, and the rectangle of window pixels (rows
// from the top) that the whole chain of transforms and the viewport give it.
struct DrawnQuad {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    GraphicsBackend::Handle texture = 0;
    uint32_t colour = 0;
    float u = 0.0f;
    float v = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float pixelLeft = 0.0f;
    float pixelTop = 0.0f;
    float pixelRight = 0.0f;
    float pixelBottom = 0.0f;
};

class QuadSpyBackend : public RasterGraphicsBackend {
public:
    void draw(Handle buffer, PrimitiveKind kind, int firstVertex, int vertexCount) override
    {
        RasterGraphicsBackend::draw(buffer, kind, firstVertex, vertexCount);
        const std::vector<RenderVertex>& vertices = vertexBuffers.at(buffer);
        if (kind != PrimitiveKind::TriangleStrip || vertices.size() != 4)
            return;
        // Vertex 0 is the top left corner, vertex 3 the bottom right.
        const RenderVertex& topLeft = vertices[0];
        const RenderVertex& bottomRight = vertices[3];
        DrawnQuad quad;
        quad.left = topLeft.x * currentWorld[0] + topLeft.y * currentWorld[4] + currentWorld[12];
        quad.top = topLeft.x * currentWorld[1] + topLeft.y * currentWorld[5] + currentWorld[13];
        quad.width = (bottomRight.x - topLeft.x) * currentWorld[0];
        quad.height = (topLeft.y - bottomRight.y) * currentWorld[5];
        quad.texture = currentTexture;
        quad.colour = textureFactor;
        quad.u = topLeft.u;
        quad.v = topLeft.v;
        quad.originX = currentWorld[12];
        quad.originY = currentWorld[13];
        // The device puts pixel centres at whole coordinates: the picture's
        // edge lies half a pixel before the first centre.
        const Corner a = toScreen(topLeft);
        const Corner b = toScreen(bottomRight);
        quad.pixelLeft = std::min(a.x, b.x) + 0.5f;
        quad.pixelRight = std::max(a.x, b.x) + 0.5f;
        quad.pixelTop = std::min(a.y, b.y) + 0.5f;
        quad.pixelBottom = std::max(a.y, b.y) + 0.5f;
        quads.push_back(quad);
    }

    std::vector<DrawnQuad> quads;
};

// Writes "<name>.tga" and its sprite table into the current folder: glyph k
// of size sizes[k] (x the width, y the height), laid out in rows on a page
// 256 pixels wide, each glyph opaque white.
inline void writeFontPage(const std::string& name, const std::vector<IntPoint>& sizes)
{
    struct Placed {
        int32_t left, top;
    };
    std::vector<Placed> placed;
    int32_t x = 0, y = 0, rowHeight = 0;
    for (const IntPoint& size : sizes) {
        if (x + size.x > 256) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        placed.push_back({x, y});
        x += size.x;
        rowHeight = std::max(rowHeight, size.y);
    }
    MemoryImageFile image(256, std::max(1, y + rowHeight));
    image.bAlpha = true;
    image.clear(nullptr, true);
    std::string ini;
    for (size_t k = 0; k < sizes.size(); ++k) {
        for (int32_t row = 0; row < sizes[k].y; ++row)
            for (int32_t column = 0; column < sizes[k].x; ++column)
                image.row(placed[k].top + row)[placed[k].left + column] = 0xFFFFFFFF;
        ini += "[Skin " + std::to_string(k) + "]\nleft=" + std::to_string(placed[k].left) +
               "\ntop=" + std::to_string(placed[k].top) + "\nwidth=" + std::to_string(sizes[k].x) +
               "\nheight=" + std::to_string(sizes[k].y) + "\n";
    }
    ASSERT_TRUE(image.saveTGA(std::u16string(name.begin(), name.end()) + u".tga"));
    writeFileBytes(name + ".tga.ini", ini);
}

// An engine with files on the disk of a temporary folder, a device that notes
// its quads, the resource index, and a current language.
class FontFixture {
public:
    explicit FontFixture(const char16_t* codePage = u"1252", const char16_t* composites = u"Yes",
                         const char16_t* readingOrder = u"LTR")
        : inside(folder.path()), language(codePage, composites, readingOrder)
    {
        kiv = &engine;
        kivCore = &engine;
        files.bUseWad = false;
    }
    ~FontFixture() { kiv = nullptr; }

    // A page texture from the sizes, registered under its name.
    Texture* addPage(const std::string& name, const std::vector<IntPoint>& sizes)
    {
        writeFontPage(name, sizes);
        auto* texture = new Texture(Texture::HALVE_TO_FIT | Texture::KEEP_SOURCE, std::u16string(name.begin(), name.end()) + u".tga");
        pages.addChild(texture);
        resources.addResource(texture, std::u16string(name.begin(), name.end()));
        return texture;
    }

    // The sizes of the glyphs of code indices first .. first + count - 1.
    static std::vector<IntPoint> sizesOf(int32_t first, int32_t count, const std::function<IntPoint(int32_t)>& size)
    {
        std::vector<IntPoint> sizes;
        for (int32_t index = first; index < first + count; ++index)
            sizes.push_back(size(index));
        return sizes;
    }

    // Gives the font a glyph of this size at every code index of its code
    // page, and makes its cache.
    void loadUniformFont(FontQuad& font, IntPoint glyphSize)
    {
        const std::string name = "uniform" + std::to_string(++uniformFonts);
        font.addSourceTexture(addPage(name, sizesOf(0, 256, [&](int32_t) { return glyphSize; })), 0);
        font.createCache();
    }

    std::vector<DrawnQuad>& quads() { return test.device.quads; }

    TemporaryFolder folder;
    CurrentFolder inside;
    TestGraphics<QuadSpyBackend> test;
    Kiv engine;
    FileManager files;
    ResourceManager resources;
    FixtureLanguage language;
    KivBase pages;

private:
    int uniformFonts = 0;
};
