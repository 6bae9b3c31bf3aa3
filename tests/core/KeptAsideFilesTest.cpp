/*
 * Tests how a file that fails its check is moved aside, logged and recorded, and when it is left
 * where it is instead. Each test works in its own temporary folder with a logger writing there.
 * The fixture clears the shared list of kept-aside files on construction and destruction, so
 * records never pass from one test to the next. The logged() helper drops the header lines the
 * logger wrote on opening, so tests compare only the lines they caused.
 */
#include "core/CheckedFile.h"
#include "core/KeptAsideFiles.h"
#include "core/Logger.h"
#include "platform/ManualClock.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kNow = 1700000000;

class KeptAsideFilesTest : public testing::Test {
protected:
    // The kept-aside list outlives any one fixture, so it is cleared at both ends of each test.
    KeptAsideFilesTest() { forgetKeptAsideFiles(); }
    ~KeptAsideFilesTest() override { forgetKeptAsideFiles(); }

    // Returns the log's lines after the header. The header length is counted once, when the
    // fixture is built.
    std::vector<std::string> logged()
    {
        std::vector<std::string> lines = logTexts(logFile);
        // The min keeps the start iterator inside the vector if the log has fewer lines than the
        // header had.
        return std::vector<std::string>(lines.begin() + std::ptrdiff_t(std::min(headerLines, lines.size())),
                                        lines.end());
    }

    TemporaryFolder folder;
    fs::path logFile = folder.path() / "kept.log";
    ManualClock clock;
    std::unique_ptr<Logger> logger = std::make_unique<Logger>(logFile.u16string(), clock);
    // Members initialise in declaration order, so the logger already exists and has written its
    // header when this count is taken. Moving this field above the logger would count an empty
    // log.
    size_t headerLines = logTexts(logFile).size();
};

}  // namespace

TEST_F(KeptAsideFilesTest, TheNameSaysDamagedAndWhenAndNeverTakesAnotherFilesName)
{
    const fs::path file = folder.path() / "QZ7.pro";
    writeFileBytes(file, "first");
    // Both moves pass the same time, so they would get the same aside name. The test expects the
    // second to get "-2" appended rather than replacing the first.
    ASSERT_TRUE(keepRefusedFileAside(file.u16string(), KeptAsideKind::SETTINGS, u"it is damaged or cut short", kNow));
    writeFileBytes(file, "second");
    ASSERT_TRUE(keepRefusedFileAside(file.u16string(), KeptAsideKind::SETTINGS, u"it is damaged or cut short", kNow));

    const fs::path first = folder.path() / "QZ7.pro.damaged-20231114-221320";
    const fs::path second = folder.path() / "QZ7.pro.damaged-20231114-221320-2";
    EXPECT_EQ(readFileBytes(first), "first");
    EXPECT_EQ(readFileBytes(second), "second");
    // The refused file is moved, not copied: nothing is left at its old name.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(logged(), (std::vector<std::string>{
                            "keepRefusedFileAside(): '" + file.string() +
                                "' was refused (it is damaged or cut short); kept aside as '" + first.string() + "'.",
                            "keepRefusedFileAside(): '" + file.string() +
                                "' was refused (it is damaged or cut short); kept aside as '" + second.string() + "'."}));
    // Records are appended in order, so index 1 is the second move, holding the original path and
    // the numbered aside path.
    ASSERT_EQ(keptAsideFiles().size(), 2u);
    EXPECT_EQ(fs::path(keptAsideFiles()[1].path), file);
    EXPECT_EQ(fs::path(keptAsideFiles()[1].asidePath), second);
    forgetKeptAsideFiles();
    EXPECT_TRUE(keptAsideFiles().empty());
}

TEST_F(KeptAsideFilesTest, AFileThatCannotBeMovedIsLeftAloneAndNeverSavedOver)
{
    // A name so long that the one with ".damaged-..." behind it is too long for the system.
    const std::u16string longName = std::u16string(240, u'n');
    // Made of 240 'n' characters, so the aside name cannot be created and the move fails.
    const fs::path file = folder.path() / fs::path(longName);
    writeFileBytes(file, "not a checked file");

    // Filled with a known value so the test can show a refused load writes nothing into the
    // caller's record.
    std::vector<uint8_t> record(16, 0xA5);
    // A failed move gives REFUSED_IN_PLACE. The file keeps its bytes, the record is untouched and
    // nothing is listed, but one log line still explains the refusal.
    EXPECT_EQ(loadCheckedFileKeepingRefused(record.data(), uint32_t(record.size()), folder.path().u16string(),
                                            longName, u"3.79pid", KeptAsideKind::SETTINGS),
              CheckedFileLoad::REFUSED_IN_PLACE);
    EXPECT_EQ(readFileBytes(file), "not a checked file");
    EXPECT_EQ(record, std::vector<uint8_t>(16, 0xA5));
    EXPECT_TRUE(keptAsideFiles().empty()) << "the player is not told of a file that was not kept";
    const std::vector<std::string> lines = logged();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("keepRefusedFileAside(): '" + file.string() +
                                     "' was refused (it is damaged or cut short) and could not be kept aside ("))
        << lines[0];
    // The system's reason for the failure sits between the two checked ends of the line, so only
    // its start and end are compared.
    EXPECT_TRUE(lines[0].ends_with("); it is left as it is and not saved over.")) << lines[0];
}

TEST_F(KeptAsideFilesTest, AMissingFileIsNoRefusalAndAGoodOneLoads)
{
    std::vector<uint8_t> record = {1, 2, 3, 4};
    const std::u16string where = folder.path().u16string();
    // No file at all gives MISSING, with no log line and no kept-aside record.
    EXPECT_EQ(loadCheckedFileKeepingRefused(record.data(), 4, where, u"QZ7.hst", u"3.79pid", KeptAsideKind::SETTINGS),
              CheckedFileLoad::MISSING);
    // Saved with the same tag the next load passes, so it gives LOADED and copies the four bytes
    // back.
    saveCheckedFile(record.data(), 4, where, u"QZ7.hst", u"3.79pid");
    std::vector<uint8_t> loaded(4, 0);
    EXPECT_EQ(loadCheckedFileKeepingRefused(loaded.data(), 4, where, u"QZ7.hst", u"3.79pid", KeptAsideKind::SETTINGS),
              CheckedFileLoad::LOADED);
    EXPECT_EQ(loaded, record);
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(keptAsideFiles().empty());

    // Good, but saved under another version's tag: refused like any other.
    EXPECT_EQ(loadCheckedFileKeepingRefused(loaded.data(), 4, where, u"QZ7.hst", u"3.80pid", KeptAsideKind::SETTINGS),
              CheckedFileLoad::KEPT_ASIDE);
    // The refused file was moved away, as with any other refusal.
    EXPECT_FALSE(fs::exists(folder.path() / "QZ7.hst"));
}
