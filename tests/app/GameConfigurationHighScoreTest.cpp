/*
 * Exercises the configuration's hall of fame: the ten default rows, where addHighScore places a
 * score and the rank it returns, and how ties are ordered. It also checks the debug mark in the
 * written record and how a name is cut to fit, and read back from, its fixed 256-byte field. The
 * helpers turn the rows into vectors so whole tables compare in one expectation.
 */
#include "app/GameConfiguration.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class GameConfigurationHighScoreTest : public RecordFixture {
protected:
    // Built with the fixture's wall clock, so each row's time can be compared with the fixture's
    // now.
    GameConfigurationHighScoreTest() : configuration(std::make_unique<GameConfiguration>(wallClock())) {}

    std::vector<int32_t> scores() const
    {
        std::vector<int32_t> result;
        for (const HIGHSCOREENTRY& row : configuration->highScores)
            result.push_back(row.score);
        return result;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const HIGHSCOREENTRY& row : configuration->highScores)
            result.push_back(std::string(row.name));
        return result;
    }

    std::unique_ptr<GameConfiguration> configuration;
};

// Ten descending scores, 10000 apart; row i also has wave 10 - i.
const std::vector<int32_t> kDefaultScores = {100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000, 10000};

}  // namespace

TEST_F(GameConfigurationHighScoreTest, FreshDefaultsAreTenNamelessRows)
{
    EXPECT_EQ(scores(), kDefaultScores);
    for (int i = 0; i < 10; ++i) {
        const HIGHSCOREENTRY& row = configuration->highScores[i];
        EXPECT_EQ(row.wave, 10 - i);
        EXPECT_EQ(row.difficulty, 0);
        EXPECT_FALSE(row.bDebugUsed);
        EXPECT_EQ(row.name[0], '\0');
        // Default rows are stamped with the clock reading taken at construction.
        EXPECT_EQ(row.time, now);
    }
}

TEST_F(GameConfigurationHighScoreTest, ANewScoreGoesAboveTheFirstLowerRowAndTheLastRowFallsOff)
{
    // Moving the clock first shows that a new row takes the time of the add, not of construction.
    now += 60;
    // 95000 lies between 100000 and 90000, so it takes index 1. The old rows 1 to 8 shift down by
    // one, and the old last row (10000, wave 1) is dropped, which leaves wave 2 last.
    EXPECT_EQ(configuration->addHighScore(95000, 42, 2, true, u"Niamh"), 1);
    EXPECT_EQ(scores(), (std::vector<int32_t>{100000, 95000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000}));
    const HIGHSCOREENTRY& row = configuration->highScores[1];
    EXPECT_EQ(std::string(row.name), "Niamh");
    EXPECT_EQ(row.wave, 42);
    EXPECT_EQ(row.difficulty, 2);
    EXPECT_EQ(row.time, now);
    EXPECT_FALSE(row.bDebugUsed);
    EXPECT_EQ(configuration->highScores[2].wave, 9) << "the old row 1 moved down whole";
    EXPECT_EQ(configuration->highScores[9].wave, 2);
}

TEST_F(GameConfigurationHighScoreTest, EqualScoresGoBelowAndTooLowScoresChangeNothing)
{
    struct Case {
        int32_t score;
        int expectedRank;
    };
    // Ranks are 0-based, or -1 when the score is refused. A score of 10000 ties the lowest row and
    // goes below it, past the end, so it is refused. A score of 10001 beats only the last row and
    // takes index 9. A score of 100000 ties the top row, goes beneath it and takes index 1.
    const Case cases[] = {{10000, -1}, {9999, -1}, {-5, -1}, {10001, 9}, {90000, 2}, {100000, 1}, {100001, 0}};
    for (const Case& c : cases) {
        configuration->resetHighScores();
        EXPECT_EQ(configuration->addHighScore(c.score, 1, 0, true, u"X"), c.expectedRank) << c.score;
        if (c.expectedRank < 0) {
            EXPECT_EQ(scores(), kDefaultScores);
            EXPECT_EQ(names(), std::vector<std::string>(10, ""));
        } else {
            EXPECT_EQ(configuration->highScores[c.expectedRank].score, c.score);
        }
    }

    // Three equal scores in a row keep the order they were made in.
    configuration->resetHighScores();
    // 55000 lies between 60000 at index 4 and 50000 at index 5. Each equal score goes below the
    // ones already there, so the three take indexes 5, 6 and 7 in order, and the three lowest
    // defaults fall off.
    configuration->addHighScore(55000, 1, 0, true, u"first");
    configuration->addHighScore(55000, 1, 0, true, u"second");
    configuration->addHighScore(55000, 1, 0, true, u"third");
    EXPECT_EQ(names(), (std::vector<std::string>{"", "", "", "", "", "first", "second", "third", "", ""}));
}

TEST_F(GameConfigurationHighScoreTest, ARowFromAGameWithDebugCommandsIsMarked)
{
    // False as the fourth argument marks a game where debug commands were used. 500000 beats every
    // default, so the row ranks 0.
    EXPECT_EQ(configuration->addHighScore(500000, 7, 1, false, u"Cheat"), 0);
    Bytes record(GameConfiguration::kRecordBytes);
    configuration->writeRecord(record.data());
    // Rows start at byte 88 and are 296 bytes apart, and each row's debug mark is its first byte.
    EXPECT_EQ(record[88], 1) << "row 0's debug mark";
    EXPECT_EQ(record[88 + 296], 0) << "row 1 came from a clean game";
}

TEST_F(GameConfigurationHighScoreTest, ALongNameIsCutToWholeCharactersWithinItsField)
{
    struct Case {
        std::u16string name;
        std::string stored;
    };
    // Each case is chosen so that the 255-byte limit falls at or just past the boundary of a whole
    // character.
    const std::u16string twoByte(200, u'\u00E9');    // é: C3 A9
    const std::u16string threeByte(100, u'\u20AC');  // €: E2 82 AC
    std::string twoByteStored;
    for (int i = 0; i < 127; ++i)
        twoByteStored += "\xC3\xA9";
    std::string threeByteStored;
    for (int i = 0; i < 85; ++i)
        threeByteStored += "\xE2\x82\xAC";
    // The stored text is the longest run of whole UTF-8 characters that fits in 255 bytes, which
    // leaves the terminator room in the 256-byte field. That is 127 two-byte characters in 254
    // bytes, 85 three-byte characters in exactly 255, or one ASCII byte plus 127 two-byte
    // characters in 255.
    const Case cases[] = {
        {std::u16string(300, u'a'), std::string(255, 'a')},
        {twoByte, twoByteStored},                       // 254 bytes: a 128th character would need 256
        {threeByte, threeByteStored},                   // exactly 255 bytes
        {u"a" + twoByte, "a" + twoByteStored},          // 255 bytes
    };
    for (const Case& c : cases) {
        configuration->resetHighScores();
        ASSERT_EQ(configuration->addHighScore(200000, 1, 0, true, c.name), 0);
        Bytes record(GameConfiguration::kRecordBytes);
        configuration->writeRecord(record.data());
        EXPECT_EQ(textAt(record, 88 + 16), c.stored);
        // The byte right after the kept text must be the terminator, so a cut never leaves part of
        // a sequence behind.
        EXPECT_EQ(record[88 + 16 + c.stored.size()], 0);
    }
}

TEST_F(GameConfigurationHighScoreTest, ANameIsReadWithinItsFieldEvenWithoutTerminator)
{
    Bytes record(GameConfiguration::kRecordBytes);
    configuration->writeRecord(record.data());
    // The whole 256-byte name field is filled with no zero byte. The score's four bytes begin
    // right after it, at row offset 272.
    std::memset(record.data() + 88 + 16, 'z', 256);  // row 0's name fills its field; the score follows
    configuration->readRecord(record.data());
    // Reading stops at the field's end, giving exactly 256 characters, and leaves the score bytes
    // to the score.
    EXPECT_EQ(configuration->highScores[0].getName(), std::u16string(256, u'z'));
    EXPECT_EQ(configuration->highScores[0].score, 100000) << "the score after the name is its own field";
}
