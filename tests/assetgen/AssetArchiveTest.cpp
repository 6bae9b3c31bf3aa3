/*
 * Checks AssetArchive::archiveFor against a table of paths: the language flags picture, its sprite
 * table and its preload record go to the language archive, and every other picture, sprite table,
 * song and sound goes to the main one.
 */
#include "AssetArchive.h"

#include <gtest/gtest.h>

#include <string>

TEST(AssetArchiveTest, LanguageFlagsGoToTheLanguageArchiveEverythingElseToTheMainOne)
{
    const struct {
        const char* path;
        const char* archive;
    } cases[] = {
        {"gfx/system/languageflags.tga", "QZ7.dat.language"},
        {"gfx/system/languageflags.tga.ini", "QZ7.dat.language"},
        {"gfx/system/languageflags.tga.ini.preload", "QZ7.dat.language"},
        {"gfx/system/tovanel.tga", "QZ7.dat"},
        {"gfx/gui/game/progressbar.tga.ini.preload", "QZ7.dat"},
        {"sfx/music/QZ7MainThemeFinal.ogg", "QZ7.dat"},
        {"sfx/(coin).ogg", "QZ7.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(AssetArchive::archiveFor(c.path)), c.archive) << c.path;
}
