/*
 * Tests FileManager's archives from both sides. packArchive writes real files into a temporary
 * folder and has a manager collect and save them as one archive. handMadeArchive builds
 * directories byte by byte, so the reader can be fed layouts and faults the writer never produces.
 * Readers mount archives with useWad and read entries through openWad streams or through
 * MemoryFile, which is handed no manager and relies on the newest one being active. Fatal checks
 * run under EXPECT_EXIT and match the player's message first, then the error detail. The layout
 * assumed throughout is an 8-byte header of version and entry count, then 92-byte records, then
 * the data.
 */
#include "core/DataStream.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The manager's API takes UTF-16 names, while the cases are written as UTF-8.
std::u16string wide(const std::string& text)
{
    return utf8ToWide(text);
}

// Reads a little-endian 32-bit value starting at byte offset at. bytes.at throws std::out_of_range
// when fewer than four bytes remain, so a short archive fails the test instead of reading past the
// string.
uint32_t littleEndian32At(const std::string& bytes, size_t at)
{
    // Casting through uint8_t first keeps a byte of 0x80 or more from sign-extending into the
    // higher bits.
    auto byte = [&](size_t i) { return uint32_t(uint8_t(bytes.at(at + i))); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// The inverse of littleEndian32At: 0x00000102 becomes the bytes 02 01 00 00.
std::string littleEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

// Parent folders are created first, so nested names such as "c/z" or "sub/b.txt" can be written.
void writeFiles(const TemporaryFolder& folder, const Files& files)
{
    for (const auto& [name, bytes] : files) {
        std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
        writeFileBytes(folder.file(name), bytes);
    }
}

// Writes the files into the folder and packs them into archiveName there, as
// the asset build does; returns the archive's bytes.
std::string packArchive(const TemporaryFolder& folder, const Files& files, bool bCompressed,
                        const std::string& archiveName = "test.dat")
{
    writeFiles(folder, files);
    // The files are collected with the folder as current directory, so each relative name
    // collected is also the name its entry gets.
    CurrentFolder inside(folder.path());
    FileManager writer;
    for (const auto& file : files)
        writer.collectFile(u"test.dat", wide(file.first));
    // The writer draws on the global generator while saving. Seeding it fixes the output, so whole
    // archives can be compared byte for byte and two packings can be compared with each other.
    randomSeed = 1;
    writer.saveSubWad(bCompressed, u"test.dat", folder.wideFile(archiveName));
    return readFileBytes(folder.file(archiveName));
}

// A directory record built by hand, for archives the writer would never make.
struct Record {
    std::string name;
    uint32_t offset;
    uint32_t uncompressedSize;
    uint32_t storedSize;
    // With false, the name field is written as plain bytes, which gives the reader an unmasked
    // name to accept.
    bool bMasked = true;
};

// Builds a record's fixed-size name field. The name is padded with zeros to
// WADDISKENTRY_FILENAME_BYTESIZE and, when masked, every byte, padding included, is XORed with
// WAD_NAME_MASK. A name as long as the field gets no zero byte after it, which the
// damaged-directory cases rely on.
std::string nameField(const std::string& name, bool bMasked)
{
    std::string field = name;
    field.resize(FileManager::WADDISKENTRY_FILENAME_BYTESIZE, '\0');
    if (bMasked) {
        for (char& byte : field)
            byte = char(uint8_t(byte) ^ FileManager::WAD_NAME_MASK);
    }
    return field;
}

// The layout is version, count, the records in the order given, then data appended unchanged.
// count is separate from records.size() so that a header can claim more entries than actually
// follow.
std::string handMadeArchive(uint32_t version, const std::vector<Record>& records, const std::string& data,
                            uint32_t count)
{
    std::string bytes = littleEndian32(version) + littleEndian32(count);
    for (const Record& record : records) {
        bytes += nameField(record.name, record.bMasked);
        bytes += littleEndian32(record.offset) + littleEndian32(record.uncompressedSize) +
                 littleEndian32(record.storedSize);
    }
    return bytes + data;
}

std::string handMadeArchive(const std::vector<Record>& records, const std::string& data)
{
    return handMadeArchive(FileManager::WAD_VERSION, records, data, uint32_t(records.size()));
}

// Where the data starts after the directory of a hand-made archive.
uint32_t dataStart(size_t entryCount)
{
    return uint32_t(8 + 92 * entryCount);
}

// zlib streams at its default level, written out once: the archive must hold
// exactly these bytes.
const std::string kDeflated4000a("\x78\x9C\xED\xC1\x31\x01\x00\x00\x00\xC2\xA0\xAC\xEB\x5F"
                                 "\xC2\x18\x3E\x40\x01\x00\x00\x00\x6F\x03\x8D\x8A\xEB\xEC",
                                 28);  // 4000 times 'a'
// Inflating these 12 bytes gives 200 bytes. The bad-size test records other sizes for it.
const std::string kDeflated200q("\x78\x9C\x2B\x2C\x1C\x1E\x00\x00\xAB\x0A\x58\x49", 12);  // 200 times 'q'

// The fixed seed 7 gives the same bytes on every call. Random bytes hardly compress, so the writer
// keeps them raw.
std::string noise(size_t size)
{
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator());
    return bytes;
}

// Flags 0 load the whole file; its buffer is then copied out as bytes.
std::string readThroughDataBlock(const std::u16string& path)
{
    MemoryFile file(0, path);
    return std::string(reinterpret_cast<const char*>(file.buffer.pData), file.buffer.size);
}

// The reader lives only for this call and is the newest manager while the file is read.
std::string mountedFile(const std::string& archive, const std::u16string& name)
{
    FileManager reader;
    reader.useWad(wide(archive));
    return readThroughDataBlock(name);
}

// One archive entry with "hello" in it, written with the generator seeded 1.
const uint8_t kOneEntryArchive[] = {
    0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xD6, 0xB7, 0x61, 0xDB, 0x1B, 0x1E, 0xB4, 0x96,
    0x0C, 0xC7, 0xE8, 0xE8, 0x7B, 0xCA, 0x27, 0xDA, 0x09, 0xE2, 0x5A, 0x66, 0x31, 0x72, 0xFA, 0x2E,
    0x12, 0x39, 0x66, 0xD2, 0xE4, 0xB2, 0x6B, 0x84, 0xDA, 0x88, 0xE3, 0xA1, 0x10, 0x15, 0x7A, 0xFA,
    0x38, 0x57, 0xE2, 0xC3, 0xF9, 0x7D, 0x57, 0x0A, 0xFB, 0xD8, 0x18, 0xDF, 0xA1, 0xC2, 0xA3, 0x5A,
    0x82, 0x04, 0xC2, 0x3A, 0x7B, 0xD0, 0x32, 0x8E, 0x96, 0x27, 0x44, 0xA6, 0x3C, 0xE6, 0x95, 0x6D,
    0xE7, 0xD4, 0x26, 0x85, 0xEE, 0x41, 0x9E, 0xDD, 0x68, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F,
};

}  // namespace

// --- writing -------------------------------------------------------------------

TEST(FileManagerTest, WritesTheArchiveByteForByte)
{
    // Both modes must give the identical archive, since "hello" ends up stored raw either way.
    const std::string expected(reinterpret_cast<const char*>(kOneEntryArchive), sizeof kOneEntryArchive);
    for (bool bCompressed : {false, true}) {  // "hello" does not shrink enough to be kept compressed
        TemporaryFolder folder;
        EXPECT_EQ(packArchive(folder, {{"a", "hello"}}, bCompressed), expected) << bCompressed;
    }
}

TEST(FileManagerTest, AlignsEveryEntrysDataToEightBytes)
{
    // First data offsets: one record ends at 8 + 92 = 100, which is padded to 104. Two end at 192,
    // already a multiple of 8. Three end at 8 + 276 = 284, which becomes 288.
    struct Case {
        Files sortedFiles;  // packed in reverse order: the writer sorts them
        uint32_t firstDataOffset;
    } cases[] = {
        {{{"one", "1"}}, 104},
        {{{"a", "1"}, {"b", "22"}}, 192},
        {{{"a", "1"}, {"b", "4444"}, {"c/z", "333"}}, 288},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // Reversed input proves the archive order comes from the writer's sort and not from the
        // collection order.
        std::string archive = packArchive(folder, Files(c.sortedFiles.rbegin(), c.sortedFiles.rend()), false);
        ASSERT_EQ(littleEndian32At(archive, 0), 2u);
        ASSERT_EQ(littleEndian32At(archive, 4), c.sortedFiles.size());
        // dataEnd follows the end of the previous entry's data, starting where the directory ends.
        // In case two, "a" sits at 192 and ends at 193, so "b" must start at 200 after seven zero
        // bytes.
        size_t dataEnd = 8 + 92 * c.sortedFiles.size();
        for (size_t i = 0; i < c.sortedFiles.size(); ++i) {
            const auto& [name, contents] = c.sortedFiles[i];
            size_t record = 8 + 92 * i;
            // Only the name and the byte after it are compared; the rest of the masked field is
            // not checked here.
            EXPECT_EQ(archive.substr(record, name.size() + 1), nameField(name, true).substr(0, name.size() + 1));
            uint32_t offset = littleEndian32At(archive, record + 80);
            EXPECT_EQ(offset % 8, 0u) << name;
            if (i == 0) {
                EXPECT_EQ(offset, c.firstDataOffset);
            }
            // Both sizes equal the contents, because this archive is packed uncompressed.
            EXPECT_EQ(littleEndian32At(archive, record + 84), contents.size());
            EXPECT_EQ(littleEndian32At(archive, record + 88), contents.size());
            ASSERT_LT(offset - dataEnd, 8u) << name;  // only the alignment gap before the data
            EXPECT_EQ(archive.substr(dataEnd, offset - dataEnd), std::string(offset - dataEnd, '\0'));
            EXPECT_EQ(archive.substr(offset, contents.size()), contents);
            dataEnd = offset + contents.size();
        }
        // No bytes may follow the last entry's data.
        EXPECT_EQ(archive.size(), dataEnd);
    }
}

TEST(FileManagerTest, KeepsCompressedBytesOnlyWhenTheyShrinkEnough)
{
    const std::string repetitive(4000, 'a');
    const std::string random = noise(3000);
    for (bool bCompressed : {false, true}) {
        TemporaryFolder folder;
        std::string archive = packArchive(folder, {{"random.bin", random}, {"repetitive.txt", repetitive}}, bCompressed);
        // random.bin sorts first.
        EXPECT_EQ(littleEndian32At(archive, 8 + 84), random.size());
        EXPECT_EQ(littleEndian32At(archive, 8 + 88), random.size());
        // The second record starts at 8 + 92, and its offset sits 80 bytes into it.
        uint32_t offset = littleEndian32At(archive, 8 + 92 + 80);
        uint32_t storedSize = littleEndian32At(archive, 8 + 92 + 88);
        EXPECT_EQ(littleEndian32At(archive, 8 + 92 + 84), repetitive.size());
        // Uncompressed packing stores the 4000 letters raw. Compressed packing stores them as the
        // 28 bytes of kDeflated4000a. The random bytes stay raw in both modes, as their equal
        // sizes show.
        std::string expected = bCompressed ? kDeflated4000a : repetitive;
        EXPECT_EQ(archive.substr(offset, storedSize), expected);
    }
}

TEST(FileManagerTest, PackingTheSameFilesTwiceGivesTheSameBytes)
{
    Files files = {{"gfx/b.tga", noise(500)}, {"a.ini", "[x]\r\nk=v\r\n"}, {"sfx/c.ogg", std::string(900, 'z')}};
    TemporaryFolder first, second;
    // The two folders differ, but names are collected relative to each, so with the fixed seed the
    // bytes must match.
    EXPECT_EQ(packArchive(first, files, true), packArchive(second, files, true));
}

TEST(FileManagerTest, RefusesNamesTheArchiveCannotHold)
{
    struct Case {
        std::string name;
        const char* failedCheck;
    } cases[] = {
        {std::string(80, 'n'), "i->second\\.filename\\.length\\(\\)<WADDISKENTRY_FILENAME_BYTESIZE"},
        {"caf\xC3\xA9", "isSevenBitName\\(i->second\\.filename\\)"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        EXPECT_EXIT(packArchive(folder, {{c.name, "x"}}, false), ::testing::ExitedWithCode(255), c.failedCheck);
    }
    TemporaryFolder folder;
    std::string longestName(79, 'n');
    packArchive(folder, {{longestName, "x"}}, false);
    // The 79-character name must also mount and read back.
    EXPECT_EQ(mountedFile(folder.file("test.dat"), wide(longestName)), "x");
}

TEST(FileManagerTest, WadCreationModeRecordsOpenedFilesAndWritesThemAtTheEnd)
{
    TemporaryFolder folder;
    writeFiles(folder, {{"a.txt", "first"}, {"sub/b.txt", std::string(2000, 'b')}, {"c.txt", "third"}});
    {
        CurrentFolder inside(folder.path());
        KivCore engine;
        // kivCore points at the engine only while the creator exists, and it is cleared before the
        // engine is destroyed.
        kivCore = &engine;
        {
            // In CREATE_WADS mode, every file opened is recorded into the archive last named by
            // useWad. The recorded archives are written when the creator is destroyed at the end
            // of this block, as a plain file and as a compressed copy under z.dat with ".z" added.
            FileManager creator(FileManager::CREATE_WADS);
            EXPECT_FALSE(engine.bDeferredLoading);
            creator.useWad(u"main.dat");
            MemoryFile a(MemoryFile::DEFERRED, u"a.txt");  // opened at once all the same
            EXPECT_TRUE(a.isLoaded());
            MemoryFile b(0, u"sub/b.txt");
            creator.useWad(u"other.dat");
            MemoryFile c(0, u"c.txt");
            MemoryFile aAgain(0, u"a.txt");  // stays in main.dat
        }
        kivCore = nullptr;
    }
    // The plain and the compressed copy must hold the same entries, and neither holds c.txt.
    for (const std::string archive : {"main.dat", "z.dat/main.dat.z"}) {
        FileManager reader;
        reader.useWad(folder.wideFile(archive));
        EXPECT_EQ(readThroughDataBlock(u"a.txt"), "first");
        EXPECT_EQ(readThroughDataBlock(u"sub/b.txt"), std::string(2000, 'b'));
        EXPECT_FALSE(reader.isInWad(u"c.txt"));
    }
    EXPECT_EQ(mountedFile(folder.file("other.dat"), u"c.txt"), "third");
    EXPECT_EQ(mountedFile(folder.file("z.dat/other.dat.z"), u"c.txt"), "third");
    // Only the compressed archive holds the long file compressed.
    EXPECT_EQ(readFileBytes(folder.file("main.dat")).size(), 8 + 2 * 92 + 2000 + 5 + 3);
    EXPECT_LT(readFileBytes(folder.file("z.dat/main.dat.z")).size(), 400u);
}

// --- reading -------------------------------------------------------------------

TEST(FileManagerTest, ReadsRawAndCompressedEntriesBack)
{
    // The empty entry checks that a zero-size entry opens and reads as nothing.
    Files files = {{"gfx/random.tga", noise(5000)}, {"text.ini", std::string(3000, 't')}, {"empty", ""}};
    TemporaryFolder folder;
    packArchive(folder, files, true);
    FileManager reader;
    reader.useWad(folder.wideFile("test.dat"));
    for (const auto& [name, contents] : files) {
        // The size is preset to a value no entry has, so the test sees openWad overwrite it,
        // including with 0.
        uint32_t size = 12345;
        std::unique_ptr<DataStream> stream = reader.openWad(&size, wide(name));
        EXPECT_EQ(size, contents.size());
        std::string bytes(contents.size() + 100, '\0');  // the stream ends with the entry
        // readWhole returns the count it read. The spare 100 bytes would expose any read past the
        // entry.
        ASSERT_EQ(MemoryFile::readWhole(*stream, reinterpret_cast<uint8_t*>(bytes.data()), uint32_t(bytes.size())),
                  contents.size());
        EXPECT_EQ(bytes.substr(0, contents.size()), contents) << name;
        EXPECT_EQ(readThroughDataBlock(wide(name)), contents) << name;
    }
}

TEST(FileManagerTest, EntryStreamsOfOneArchiveKeepTheirOwnPlaces)
{
    TemporaryFolder folder;
    packArchive(folder, {{"a", "AAAAAAAAAA"}, {"b", "BBBBBBBBBB"}}, false);
    FileManager reader;
    reader.useWad(folder.wideFile("test.dat"));
    // A null size pointer is accepted when the caller does not want the size.
    std::unique_ptr<DataStream> a = reader.openWad(nullptr, u"a");
    std::unique_ptr<DataStream> b = reader.openWad(nullptr, u"b");
    char bytes[16] = {};
    EXPECT_EQ(a->read(bytes, 4), 4);
    EXPECT_EQ(b->read(bytes + 4, 3), 3);
    // Stream a has read 4 of its 10 bytes, so asking for 9 gives 6; b's read in between did not
    // move a.
    EXPECT_EQ(a->read(bytes + 7, 9), 6);
    EXPECT_EQ(std::string(bytes, 13), "AAAABBBAAAAAA");
    // After seeking to 9 one byte is left, and after seeking past the end nothing is read.
    b->seek(9);
    EXPECT_EQ(b->read(bytes, 16), 1);
    b->seek(11);
    EXPECT_EQ(b->read(bytes, 16), 0);
}

TEST(FileManagerTest, ReadsANameFieldWithoutTheMaskAsItStands)
{
    // "plain" goes at dataStart(2) = 192, 3 zero bytes pad it to 200, and "hidden" starts there.
    // This is the same layout the writer makes.
    std::string data = "plain" + std::string(3, '\0') + "hidden";
    std::string archive = handMadeArchive(
        {{"plain.txt", dataStart(2), 5, 5, false}, {"hidden.txt", dataStart(2) + 8, 6, 6, true}}, data);
    TemporaryFolder folder;
    writeFileBytes(folder.file("a.dat"), archive);
    FileManager reader;
    reader.useWad(folder.wideFile("a.dat"));
    EXPECT_EQ(readThroughDataBlock(u"plain.txt"), "plain");
    EXPECT_EQ(readThroughDataBlock(u"hidden.txt"), "hidden");
}

TEST(FileManagerTest, MountingTwiceReadsTheDirectoryOnce)
{
    TemporaryFolder folder;
    packArchive(folder, {{"a", "hello"}}, false);
    FileManager reader;
    reader.useWad(folder.wideFile("test.dat"));
    // A second reading would now fail on the file, which is gone.
    std::filesystem::remove(folder.file("test.dat"));
    // The second mount of the same path must not reread the directory, so the deleted file causes
    // no failure.
    reader.useWad(folder.wideFile("test.dat"));
    EXPECT_EQ(reader.openedWads.countChildren(), 1);
    EXPECT_TRUE(reader.isInWad(u"a"));
    EXPECT_EQ(reader.currentWad, folder.wideFile("test.dat"));
}

TEST(FileManagerTest, TheArchiveMountedFirstWins)
{
    TemporaryFolder first, second;
    packArchive(first, {{"shared", "from the first"}, {"only-first", "1"}}, false);
    // The second archive is compressed. Its entries still resolve, but a name present in both
    // comes from the archive mounted first.
    packArchive(second, {{"shared", "from the second"}, {"only-second", "2"}}, true);
    FileManager reader;
    reader.useWad(first.wideFile("test.dat"));
    reader.useWad(second.wideFile("test.dat"));
    EXPECT_EQ(readThroughDataBlock(u"shared"), "from the first");
    EXPECT_EQ(readThroughDataBlock(u"only-first"), "1");
    EXPECT_EQ(readThroughDataBlock(u"only-second"), "2");
    EXPECT_EQ(reader.openedWads.countChildren(), 2);
}

TEST(FileManagerTest, ArchivesShadowTheDiskUnlessTheDiskIsForced)
{
    TemporaryFolder folder;
    packArchive(folder, {{"both.txt", "in the archive"}, {"archive-only.txt", "a"}}, false);
    // packArchive leaves the loose files on disk. Deleting this one leaves it only inside the
    // archive.
    std::filesystem::remove(folder.file("archive-only.txt"));
    writeFiles(folder, {{"both.txt", "on the disk"}, {"disk-only.txt", "d"}});
    CurrentFolder inside(folder.path());
    FileManager reader;
    reader.useWad(u"test.dat");

    EXPECT_TRUE(reader.exists(u"archive-only.txt"));
    EXPECT_FALSE(reader.exists(u"disk-only.txt"));  // the disk is not asked while archives are in use
    EXPECT_FALSE(reader.exists(u"./both.txt"));     // names are matched exactly
    EXPECT_EQ(readThroughDataBlock(u"both.txt"), "in the archive");

    // bForceDisk sends exists and reads to the disk alone, while isInWad still reports the archive
    // entry.
    reader.bForceDisk = true;
    EXPECT_FALSE(reader.exists(u"archive-only.txt"));
    EXPECT_TRUE(reader.exists(u"disk-only.txt"));
    EXPECT_TRUE(reader.isInWad(u"archive-only.txt"));
    EXPECT_EQ(readThroughDataBlock(u"both.txt"), "on the disk");

    reader.bForceDisk = false;
    // With bUseWad off and the archive still mounted, reads go to the disk.
    reader.bUseWad = false;
    EXPECT_TRUE(reader.exists(u"disk-only.txt"));
    EXPECT_EQ(readThroughDataBlock(u"both.txt"), "on the disk");
}

TEST(FileManagerTest, LogsTheContentsOfAMountedArchiveUnlessDebugIsLocked)
{
    TemporaryFolder folder;
    std::string compressible(1000, 'c');
    packArchive(folder, {{"a", "hello"}, {"b", compressible}}, true);
    // Entry a sits at 192, where the directory of two ends, with 5 of 5 bytes. Entry b follows at
    // 200, after a's 5 bytes and 3 bytes of padding, and holds 17 stored bytes for 1000 and is
    // flagged COMPRESSED. Lines end in "\r\n".
    std::string lineA = "FileManager::useWad(): " + folder.file("test.dat") + " WAD contents: a @ 192 (5/5 bytes) \r\n";
    std::string lineB =
        "FileManager::useWad(): " + folder.file("test.dat") + " WAD contents: b @ 200 (17/1000 bytes) COMPRESSED\r\n";
    for (bool bDebugLocked : {false, true}) {
        KivCore engine;
        engine.bDebugLocked = bDebugLocked;
        kivCore = &engine;
        {
            Logger logger(folder.wideFile("log.txt"));
            FileManager reader;
            reader.useWad(folder.wideFile("test.dat"));
        }
        kivCore = nullptr;
        std::string log = readFileBytes(folder.file("log.txt"));
        EXPECT_EQ(log.find(lineA) != std::string::npos, !bDebugLocked) << log;
        EXPECT_EQ(log.find(lineB) != std::string::npos, !bDebugLocked) << log;
        // The destructor's count is logged whether or not debug is locked.
        EXPECT_NE(log.find("FileManager::~FileManager(): 1 opened WAD files.\r\n"), std::string::npos);
    }
}

// --- failures ------------------------------------------------------------------

TEST(FileManagerTest, AnArchiveOfAnotherVersionEndsTheProgramTellingThePlayerSo)
{
    for (uint32_t version : {1u, 3u}) {
        TemporaryFolder folder;
        // Versions on both sides of 2 are refused. The entry itself is valid, so the version check
        // is the one that fails.
        writeFileBytes(folder.file("old.dat"), handMadeArchive(version, {{"a", 100, 1, 1}}, "x", 1));
        FileManager reader;
        // The ^ anchors the player's sentence at the very start, ahead of the error detail and the
        // function name.
        EXPECT_EXIT(reader.useWad(folder.wideFile("old.dat")), ::testing::ExitedWithCode(255),
                    "^The game file " + folder.file("old.dat") +
                        " belongs to another version of the game\\. Please install the game again\\.\n"
                        "Error: WAD " + folder.file("old.dat") + " has version " + std::to_string(version) +
                        ", where this game reads version 2\\.\n Function: FileManager::useWad\\(\\)");
    }
}

TEST(FileManagerTest, ADamagedDirectoryEndsTheProgramNamingTheArchive)
{
    // start is 100, and each hand-made case is 101 bytes, with "x" as the only data. Two entries
    // would need 8 + 184 = 192 bytes. Offset 0xFFFFFFFF plus 2, and 100 plus 0xFFFFFFF0, both wrap
    // around 32 bits into the file, yet must still count as past its end. Claiming 1033 bytes from
    // 1 stored byte is refused when the archive is mounted. A name filling the whole field has no
    // end, masked or not.
    const uint32_t start = dataStart(1);
    struct Case {
        std::string archive;
        std::string message;
    } cases[] = {
        {std::string("\x02\x00\x00", 3), "no version"},
        {std::string("\x02\x00\x00\x00\x01\x00", 6), "no entry count"},
        {handMadeArchive(2, {{"a", start, 1, 1}}, "x", 2), "2 entries cannot fit in 101 bytes"},
        {handMadeArchive(2, {{"a", start, 1, 1}}, "x", 0xFFFFFFFF), "4294967295 entries cannot fit in 101 bytes"},
        {handMadeArchive({{"a", start + 1, 1, 1}}, "x"), "entry 0 \\(a\\) reaches past the end of the file"},
        {handMadeArchive({{"a", start, 2, 2}}, "x"), "entry 0 \\(a\\) reaches past the end of the file"},
        {handMadeArchive({{"a", 0xFFFFFFFF, 2, 2}}, "x"), "entry 0 \\(a\\) reaches past the end of the file"},
        {handMadeArchive({{"a", start, 5, 0xFFFFFFF0}}, "x"), "entry 0 \\(a\\) reaches past the end of the file"},
        {handMadeArchive({{"a", start, 1033, 1}}, "x"), "entry 0 \\(a\\) cannot inflate to 1033 bytes"},
        {handMadeArchive({{"a", start, 0xFFFFFFFF, 1}}, "x"), "entry 0 \\(a\\) cannot inflate to 4294967295 bytes"},
        {handMadeArchive({{std::string(80, 'n'), start, 1, 1, false}}, "x"), "entry 0 has no end to its name"},
        {handMadeArchive({{std::string(80, 'n'), start, 1, 1, true}}, "x"), "entry 0 has no end to its name"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        writeFileBytes(folder.file("broken.dat"), c.archive);
        FileManager reader;
        EXPECT_EXIT(reader.useWad(folder.wideFile("broken.dat")), ::testing::ExitedWithCode(255),
                    "^The game file " + folder.file("broken.dat") + " is damaged\\. Please install the game again\\.\n" +
                        "Error: WAD " + folder.file("broken.dat") + " is damaged: " + c.message + "\\.\n" +
                        " Function: FileManager::useWad\\(\\)\n File: FileManager\n");
    }
}

TEST(FileManagerTest, ACompressedEntryMustInflateToItsRecordedSize)
{
    const std::string compressed = kDeflated200q;
    const uint32_t size = uint32_t(compressed.size());
    struct Case {
        uint32_t recordedSize;
        const char* failedCheck;
    } cases[] = {
        {201, "Error: WAD entry q in .*a\\.dat inflates to 200 bytes, not 201\\.\n"},
        {199, "Error: WAD entry q in .*a\\.dat does not inflate \\(zlib error -5\\)\\.\n"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        // The entry sits at dataStart(1) + 4 = 104, after 4 zero bytes. The archive mounts; the
        // size is only checked when openWad inflates the entry.
        writeFileBytes(folder.file("a.dat"), handMadeArchive({{"q", dataStart(1) + 4, c.recordedSize, size}},
                                                                      std::string(4, '\0') + compressed));
        FileManager reader;
        reader.useWad(folder.wideFile("a.dat"));
        EXPECT_EXIT(reader.openWad(nullptr, u"q"), ::testing::ExitedWithCode(255),
                    "^The game file " + folder.file("a.dat") + " is damaged\\. Please install the game again\\.\n" +
                        c.failedCheck);
    }
}

TEST(FileManagerTest, MissingFilesEndTheProgram)
{
    TemporaryFolder folder;
    std::string missing = folder.file("missing.txt");
    FileManager reader;
    // No archive is mounted, so the entry cannot be found.
    EXPECT_EXIT(reader.openWad(nullptr, u"gfx/none.tga"), ::testing::ExitedWithCode(255),
                "Error: WAD entry gfx/none.tga not found\\.\n Function: FileManager::openWad\\(\\)");
    // By default verifyFile takes the archive path, and the failure is reported from
    // verifyFileWad.
    EXPECT_EXIT(reader.verifyFile(u"gfx/none.tga"), ::testing::ExitedWithCode(255),
                "Error: File 'gfx/none.tga' does not exist\\.\n Function: FileManager::verifyFileWad\\(\\)");
    // The disk errors carry errno, its text and the current directory.
    EXPECT_EXIT(reader.openDisk(nullptr, wide(missing)), ::testing::ExitedWithCode(255),
                "Error: Failed to open file " + missing +
                    " \\(errno 2:No such file or directory, cwd /.*\\)\n Function: FileManager::openDisk\\(\\)");
    EXPECT_EXIT(reader.useWad(wide(missing)), ::testing::ExitedWithCode(255), "Failed to open file " + missing);
    // With bForceDisk set, verifyFile and open go to the disk instead.
    reader.bForceDisk = true;
    EXPECT_EXIT(reader.verifyFile(wide(missing)), ::testing::ExitedWithCode(255),
                "Error: File " + missing +
                    " verification failed \\(errno 2:No such file or directory, cwd /.*\\)\n"
                    " Function: FileManager::verifyFileDisk\\(\\)");
    EXPECT_EXIT(reader.open(nullptr, wide(missing)), ::testing::ExitedWithCode(255), "Failed to open file " + missing);
}

// The player reads what is wrong with which file; the system's words go to the log.
TEST(FileManagerTest, AGameFileThatWillNotOpenIsNamedWithItsFaultInWords)
{
    TemporaryFolder folder;
    // A folder stands where the archive should be, which makes opening it fail with errno 21.
    std::filesystem::create_directory(folder.file("QZ7.dat"));
    struct Case {
        std::string path;
        std::string shown;
        std::string detail;
    } cases[] = {
        {folder.file("QZ7.dat"), " is a folder, where the game needs a file\\.", "errno 21:Is a directory"},
        {folder.file("none.dat"), " is missing\\.", "errno 2:No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileManager reader;
        // The player's line names the path and the fault in words. The errno detail follows on the
        // error line.
        EXPECT_EXIT(reader.useWad(wide(c.path)), ::testing::ExitedWithCode(255),
                    "^(The game file )?" + c.path + c.shown + ".*\n" + "Error: Failed to open file " + c.path +
                        " \\(" + c.detail);
    }
}

TEST(FileManagerTest, ANewManagerIsTheActiveOneUntilItGoes)
{
    FileManager outer;
    // The most recently constructed live manager is the active one. When the inner one goes, the
    // outer one is active again.
    EXPECT_EQ(FileManager::active(), &outer);
    {
        FileManager inner;
        EXPECT_EQ(FileManager::active(), &inner);
    }
    EXPECT_EQ(FileManager::active(), &outer);
}
