/*
 * Checks how MemoryFile reads a whole file into its buffer through the active FileManager: at
 * construction, or with DEFERRED on the first load(). Each load adds the bytes it read to the
 * static MemoryFile::totalLoadedBytes, and each unload or destruction takes them off again.
 * Because the counter is shared, every test compares against the value it saw first. A FileManager
 * must exist before any load, and a missing file or manager ends the process with code 255, which
 * the death tests watch in a child process.
 */
#include "core/FileManager.h"
#include "core/KivCore.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Copies the loaded bytes into a string for comparison; an unloaded file gives the empty string
// because its size is 0.
std::string contentsOf(const MemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.buffer.pData), file.buffer.size);
}

// An archive of one raw entry "r" of 4 MiB at offset 104, its name field unmasked.
// Large enough that no stream buffer holds more than its start.
constexpr size_t kRawEntrySize = 4 << 20;

// The header is an 8-byte start, the name padded with zeros to 80 bytes, 12 more header bytes and
// 4 zero bytes: 8 + 80 + 12 + 4 = 104, so the contents begin at offset 104.
std::string rawEntryArchive(const std::string& contents)
{
    std::string bytes("\x02\0\0\0\x01\0\0\0", 8);
    std::string name("r");
    name.resize(80, '\0');
    bytes += name;
    bytes += std::string("\x68\0\0\0\0\0\x40\0\0\0\x40\0", 12);
    bytes += std::string(4, '\0');
    return bytes + contents;
}

}  // namespace

TEST(MemoryFileTest, CountsLoadedBytesOncePerLoad)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("data.bin"), "0123456789");
    FileManager fileManager;
    // Turned off so the file is read from the folder on disk; a default manager looks paths up as
    // archive entries, as the missing-file messages below show.
    fileManager.bUseWad = false;
    const int32_t before = MemoryFile::totalLoadedBytes;
    {
        // Without DEFERRED the constructor loads at once, adding its 10 bytes to the counter.
        MemoryFile file(0, folder.wideFile("data.bin"));
        EXPECT_EQ(contentsOf(file), "0123456789");
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before + 10);

        writeFileBytes(folder.file("data.bin"), "changed");
        EXPECT_EQ(file.load(), 0u);  // loaded already: the file is not read again
        EXPECT_EQ(contentsOf(file), "0123456789");
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before + 10);

        file.unload();
        EXPECT_FALSE(file.isLoaded());
        EXPECT_EQ(file.buffer.size, 0u);
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before);
        // A second unload finds nothing loaded and leaves the counter as it is.
        file.unload();
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before);

        EXPECT_EQ(file.load(), 7u);  // a new load reads the file anew
        EXPECT_EQ(contentsOf(file), "changed");
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before + 7);
    }
    EXPECT_EQ(MemoryFile::totalLoadedBytes, before);  // destruction unloads
}

TEST(MemoryFileTest, AnEmptyPathLoadsNothing)
{
    FileManager fileManager;
    const int32_t before = MemoryFile::totalLoadedBytes;
    // Both the immediate and the deferred path must give up on an empty name without reading or
    // ending the process.
    for (int flags : {0, int(MemoryFile::DEFERRED)}) {
        MemoryFile file(flags, u"");
        EXPECT_EQ(file.load(), 0u);
        EXPECT_FALSE(file.isLoaded());
        EXPECT_EQ(file.buffer.size, 0u);
        EXPECT_EQ(MemoryFile::totalLoadedBytes, before);
    }
}

TEST(MemoryFileTest, ADeferredBlockLoadsOnFirstUse)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("music.ogg"), "OggS");
    FileManager fileManager;
    fileManager.bUseWad = false;
    MemoryFile file(MemoryFile::DEFERRED, folder.wideFile("music.ogg"));
    EXPECT_FALSE(file.isLoaded());
    EXPECT_EQ(file.load(), 4u);
    EXPECT_EQ(contentsOf(file), "OggS");
}

TEST(MemoryFileTest, DeferralNeedsTheEnginesConsent)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("music.ogg"), "OggS");
    FileManager fileManager;
    fileManager.bUseWad = false;
    KivCore engine;
    engine.bDeferredLoading = false;
    // The constructor consults the global kivCore; with bDeferredLoading false it loads at once
    // despite DEFERRED.
    kivCore = &engine;
    MemoryFile file(MemoryFile::DEFERRED, folder.wideFile("music.ogg"));
    // Cleared before engine leaves scope, so no later test finds a pointer to a destroyed object.
    kivCore = nullptr;
    EXPECT_EQ(contentsOf(file), "OggS");
}

TEST(MemoryFileTest, AMissingFileEndsTheProgramAtConstruction)
{
    TemporaryFolder folder;
    std::string missing = folder.file("missing.ogg");
    FileManager fileManager;
    // Four messages show four paths: with archives in use, a deferred file is checked for
    // existence and an immediate one is looked up as an archive entry; with bForceDisk both go to
    // the disk.
    EXPECT_EXIT(MemoryFile(MemoryFile::DEFERRED, utf8ToWide(missing)), ::testing::ExitedWithCode(255),
                "Error: File '" + missing + "' does not exist\\.");
    EXPECT_EXIT(MemoryFile(0, utf8ToWide(missing)), ::testing::ExitedWithCode(255),
                "Error: WAD entry " + missing + " not found\\.");
    fileManager.bForceDisk = true;
    EXPECT_EXIT(MemoryFile(MemoryFile::DEFERRED, utf8ToWide(missing)), ::testing::ExitedWithCode(255),
                "Error: File " + missing + " verification failed");
    EXPECT_EXIT(MemoryFile(0, utf8ToWide(missing)), ::testing::ExitedWithCode(255),
                "Error: Failed to open file " + missing);
}

TEST(MemoryFileTest, LoadingNeedsAFileManager)
{
    // No FileManager exists here, so the check on the manager fails and prints its statement.
    EXPECT_EXIT(MemoryFile(0, u"any.txt"), ::testing::ExitedWithCode(255), "Statement: fileManager\n");
}

TEST(MemoryFileTest, KeepsOnlyTheBytesActuallyRead)
{
    std::string contents(kRawEntrySize, 'r');
    // A known start shows which bytes survived the truncation below.
    contents.replace(0, 5, "first");
    TemporaryFolder folder;
    writeFileBytes(folder.file("a.dat"), rawEntryArchive(contents));
    FileManager fileManager;
    fileManager.useWad(folder.wideFile("a.dat"));
    // The archive loses all but five bytes of the entry after it was mounted.
    std::filesystem::resize_file(folder.file("a.dat"), 104 + 5);
    const int32_t before = MemoryFile::totalLoadedBytes;
    MemoryFile file(0, u"r");
    EXPECT_EQ(contentsOf(file), "first");
    // Only the 5 bytes that remained after the cut are kept and counted, not the 4 MiB the archive
    // announced.
    EXPECT_EQ(MemoryFile::totalLoadedBytes, before + 5);
}
