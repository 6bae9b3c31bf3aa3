#pragma once
// The world's text tests: the tiny and small faces of the Western code page
// from the font archive the build packs, registered as the game names them,
// on an engine whose device notes where each quad lands, with the sprites
// the world's texts are framed in.

#include "support/SpriteSheet.h"
#include "core/DataFolder.h"
#include "support/FontFixture.h"
#include "support/GameFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GameFontTest : public testing::Test {
protected:
    GameFontTest()
    {
        fixture.files.bUseWad = true;
        fixture.files.useWad(getProgramFolder() + u"QZ7.dat.1252");
        std::vector<Texture*> pages;
        tiny = loadGameFont(kGameFaces[0], u"1252", fixture.pages, pages);
        pages.clear();
        small = loadGameFont(kGameFaces[1], u"1252", fixture.pages, pages);
        fixture.resources.addResource(tiny.get(), u"fontTiny");
        fixture.resources.addResource(small.get(), u"fontSmall");
        addTestSprite(fixture.resources, sprites, u"gui-game-speechBubble", 2, 64, 48);
        addTestSprite(fixture.resources, sprites, u"warningStrip", 1, 64, 16);
        addTestSprite(fixture.resources, sprites, u"hud", 5, 48, 20);
    }

    FontFixture fixture;
    KivBase sprites;
    std::unique_ptr<FontQuad> tiny;
    std::unique_ptr<FontQuad> small;
};
