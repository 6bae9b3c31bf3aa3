/*
 * Tests FileStream's open modes on real files in a temporary folder: reading, the default write
 * mode, and IN_PLACE writing that works on the file itself. In the default write mode, the new
 * contents only replace the old file when close() succeeds. filesIn counts the folder's entries to
 * show that no extra file is left after a close, an abandoned save or a save that could not start.
 * The last test saves in a child process that kills itself midway, to show the old file survives
 * whole.
 */
#include "core/FileStream.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counts every entry, files and folders alike.
size_t filesIn(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

}  // namespace

TEST(FileStreamTest, ReadsAWholeFileAndRefusesAMissingOne)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("data"), "0123456789");
    FileStream in(folder.wideFile("data"), FileStream::READ | FileStream::WRITE);  // read wins
    ASSERT_TRUE(in.isOpen);
    EXPECT_EQ(in.size, 10u);
    char bytes[16] = {};
    in.seek(4);
    EXPECT_EQ(in.read(bytes, 16), 6);
    EXPECT_EQ(std::string(bytes), "456789");
    EXPECT_EQ(readFileBytes(folder.file("data")), "0123456789");  // reading never writes

    FileStream missing(folder.wideFile("missing"), FileStream::READ);
    EXPECT_FALSE(missing.isOpen);
    // A stream that failed to open reads -1.
    EXPECT_EQ(missing.read(bytes, 4), -1);
    missing.write("x", 1);  // quietly nothing
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST(FileStreamTest, WritingReplacesTheOldFileOnlyWhenClosed)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("save"), "the old contents");
    {
        FileStream out(folder.wideFile("save"), FileStream::WRITE);
        ASSERT_TRUE(out.isOpen);
        // writeLine encodes UTF-16 as UTF-8 and adds "\r\n", so the euro sign becomes E2 82 AC.
        out.writeLine(u"\u20AC!");
        EXPECT_EQ(readFileBytes(folder.file("save")), "the old contents");
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(readFileBytes(folder.file("save")), "\xE2\x82\xAC!\r\n");
    EXPECT_EQ(filesIn(folder.path()), 1u);  // no temporary file left behind
}

// The file is the writer's to empty: another writer's lines stay until it does.
TEST(FileStreamTest, InPlaceWritingKeepsWhatTheFileHoldsUntilItIsCut)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("log"), "old lines");
    FileStream out(folder.wideFile("log"), FileStream::WRITE | FileStream::IN_PLACE);
    EXPECT_EQ(readFileBytes(folder.file("log")), "old lines");
    // cutBackTo(0) empties the file, which opening in place did not do.
    ASSERT_TRUE(out.cutBackTo(0));
    EXPECT_EQ(readFileBytes(folder.file("log")), "");
    out.write("line", 4);
    out.flush();
    EXPECT_EQ(readFileBytes(folder.file("log")), "line");
}

TEST(FileStreamTest, SaveAbandonedWithoutCloseKeepsTheOldFile)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("config"), "old");
    {
        FileStream out(folder.wideFile("config"), FileStream::WRITE);
        out.write("half a new", 10);
    }
    EXPECT_EQ(readFileBytes(folder.file("config")), "old");
    EXPECT_EQ(filesIn(folder.path()), 1u);
}

TEST(FileStreamTest, SaveThatCannotStartLeavesNothing)
{
    TemporaryFolder folder;
    // The parent folder does not exist, so nothing opens, close reports false and no file appears.
    FileStream out(folder.wideFile("no-such-folder/save"), FileStream::WRITE);
    EXPECT_FALSE(out.isOpen);
    EXPECT_FALSE(out.close());
    EXPECT_EQ(filesIn(folder.path()), 0u);
}

TEST(FileStreamTest, ProcessKilledInTheMiddleOfASaveLeavesTheOldFileWhole)
{
    TemporaryFolder folder;
    const std::string old = "profile: 12 medals";
    writeFileBytes(folder.file("profile"), old);
    const int status = statusOfChild([&] {
        FileStream out(folder.wideFile("profile"), FileStream::WRITE);
        out.write("profile: 0 me", 13);
        out.flush();
        // SIGKILL cannot be caught, so neither close nor any destructor runs in the child. The
        // flushed bytes must not reach the profile.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readFileBytes(folder.file("profile")), old);
}
