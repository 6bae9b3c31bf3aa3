// The small game-wide functions: numbers grouped in the player's language,
// the bright colours of the game's generator, a ray to a rectangle's edge,
// and where the program and its archive stand.

#include "app/MyGlobal.h"
#include "core/GlobalRandom.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"
#include "text/Language.h"

#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Numbers grouped by three digits with the language's own separator.
TEST(GlobalTest, FormatGroupedNumberUsesTheLanguagesSeparator)
{
    HeadlessEngine engine;
    engine.start();
    struct Case {
        int language;
        int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, 0, "0"},
        {LANGUAGE_ENGLISH, 999, "999"},
        {LANGUAGE_ENGLISH, 1000, "1,000"},
        {LANGUAGE_ENGLISH, 100000, "100,000"},
        {LANGUAGE_ENGLISH, 1234567, "1,234,567"},
        {LANGUAGE_ENGLISH, 2147483647, "2,147,483,647"},
        // A minus sign is no digit: no separator after it.
        {LANGUAGE_ENGLISH, -123, "-123"},
        {LANGUAGE_ENGLISH, -1234, "-1,234"},
        {LANGUAGE_ENGLISH, -123456, "-123,456"},
        {LANGUAGE_ENGLISH, -2147483647 - 1, "-2,147,483,648"},
        {LANGUAGE_FRENCH, 1234567, "1 234 567"},
        {LANGUAGE_GERMAN, 1234567, "1 234 567"},
        {LANGUAGE_POLISH, 1234567, "1 234 567"},
        {LANGUAGE_ITALIAN, 1234567, "1.234.567"},
        {LANGUAGE_SPANISH, 1234567, "1.234.567"},
        {LANGUAGE_JAPANESE, 1234567, "1,234,567"},
        {LANGUAGE_KOREAN, 1234567, "1,234,567"},
    };
    for (const Case& c : cases) {
        engine.engine->pLanguage->setCurrentLanguage(c.language);
        EXPECT_EQ(wideToUtf8(Global::formatGroupedNumber(c.value)), c.text) << c.language << " " << c.value;
    }
}

// Which channels are full comes from the first draw; each other channel
// takes one more draw, in the order red, green, blue. Expected colours and
// the generator's state after them worked out by hand from the seed.
TEST(GlobalTest, RandomBrightColorFromTheGamesGenerator)
{
    struct Case {
        uint32_t seed;
        uint32_t colour;
        uint32_t seedAfter;
    };
    const Case cases[] = {
        {3, 0xFFFF2040u, 2756632324u},  // red full
        {7, 0xFF00FF60u, 3144650392u},  // green full
        {9, 0xFFFFFF20u, 403125963u},   // red and green full: one more draw
        {2, 0xFF2060FFu, 1585885983u},  // blue full
        {8, 0xFFFF00FFu, 1846202050u},  // red and blue full
        {1, 0xFF00FFFFu, 3357800067u},  // green and blue full
        {100, 0xFF80FFFFu, 2227188222u},
    };
    const uint32_t kept = randomSeed;
    for (const Case& c : cases) {
        randomSeed = c.seed;
        EXPECT_EQ(Global::randomBrightColor(), c.colour) << c.seed;
        EXPECT_EQ(randomSeed, c.seedAfter) << c.seed;
    }
    randomSeed = kept;
}

TEST(GlobalTest, RandomBrightColorIsNeverWhiteNorDark)
{
    const uint32_t kept = randomSeed;
    randomSeed = 20261212;
    for (int i = 0; i < 5000; ++i) {
        const uint32_t colour = Global::randomBrightColor();
        ASSERT_EQ(colour >> 24, 0xFFu);
        int full = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t level = (colour >> shift) & 0xFF;
            full += level == 255;
            ASSERT_TRUE(level == 255 || (level % 32 == 0 && level <= 128)) << std::hex << colour;
        }
        ASSERT_TRUE(full == 1 || full == 2) << std::hex << colour;
    }
    randomSeed = kept;
}

// Where a ray from inside the screen's rectangle leaves it, for placing
// things on the border. The rectangle's upper edge is y0.
TEST(GlobalTest, RayToRectEdge)
{
    constexpr float kPi = 3.14159265358979f;
    const RectF screen{-400.0f, 240.0f, 400.0f, -240.0f};
    struct Case {
        const char* name;
        float x, y, angle;
        float edgeX, edgeY;
    };
    const Case cases[] = {
        {"right", 0, 0, 0, 400, 0},
        {"up", 0, 0, kPi / 2, 0, 240},
        {"left", 0, 0, kPi, -400, 0},
        {"down", 0, 0, -kPi / 2, 0, -240},
        {"up and right: the upper edge first", 0, 0, kPi / 4, 240, 240},
        {"down and right: the lower edge first", 0, 0, -kPi / 4, 240, -240},
        {"up and left", 0, 0, 3 * kPi / 4, -240, 240},
        {"down and left, given beyond pi", 0, 0, 5 * kPi / 4, -240, -240},
        {"a turn and a half is left", 0, 0, 3 * kPi, -400, 0},
        {"minus a turn and a half is left", 0, 0, -3 * kPi, -400, 0},
        {"shallow right: the right edge", 0, 0, 0.5f, 400, 400 * std::tan(0.5f)},
        {"from off the centre, left", 100, -100, kPi, -400, -100},
        {"from off the centre, up", 100, -100, kPi / 2, 100, 240},
        {"from near the right edge, down and right", 390, 0, -kPi / 4, 400, -10},
    };
    for (const Case& c : cases) {
        const Vec3 edge = Global::rayToRectEdge(c.x, c.y, 7.0f, c.angle, screen);
        EXPECT_NEAR(edge.x, c.edgeX, 0.01f) << c.name;
        EXPECT_NEAR(edge.y, c.edgeY, 0.01f) << c.name;
        EXPECT_EQ(edge.z, 7.0f) << c.name;
    }
}

// The archive stands in the executable's folder.
TEST(GlobalTest, ProgramFolderAndArchivePath)
{
    const std::string executableFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(wideToUtf8(Global::getProgramFolder()), executableFolder + "/");
    EXPECT_EQ(wideToUtf8(Global::getArchiveFileName()), "QZ7.dat");
    EXPECT_EQ(wideToUtf8(Global::getArchivePath()), executableFolder + "/QZ7.dat");
    EXPECT_TRUE(std::filesystem::is_regular_file(wideToUtf8(Global::getArchivePath())));
}
