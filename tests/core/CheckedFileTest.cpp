/*
 * Tests the checked file format end to end. saveCheckedFile packs a block through
 * CheckedFileBuffer and writes it; loadCheckedFile reads it back and fills the destination only
 * when every check passes. The expected image shows the layout: a 32-byte name field, a 16-byte
 * version field, a 16-byte keyed MD5 digest at offset 48 covering every byte from 64 on, then a
 * little-endian 32-bit size and a zlib stream. The key is hashPathKey of the file name joined with
 * the version tag, so a file is refused under another name or tag. Each fixture test works in its
 * own temporary folder.
 */
#include "core/CheckedFile.h"
#include "core/CheckedFileBuffer.h"
#include "core/FileStream.h"
#include "core/MD5Context.h"

#include "support/Bytes.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Joined, these two give the text u"QZ7.hst3.79pid" that other tests hash directly, so both routes
// produce the same key.
constexpr char16_t kFileName[] = u"QZ7.hst";
constexpr char16_t kVersionTag[] = u"3.79pid";
// Fills every load destination, so any byte written by a refused load shows up as a change.
constexpr uint8_t kUntouched = 0xA5;

Bytes readFile(const std::filesystem::path& path)
{
    const std::string bytes = readFileBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

Bytes randomBytes(size_t count, unsigned seed)
{
    // Seeded, so a given seed yields the same bytes on every run; only the low byte of each
    // generator output is kept.
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(generator());
    return bytes;
}

// A record that compresses the way game records do: mostly zeros, some text.
Bytes recordLikeBlock(size_t count)
{
    Bytes bytes(count, 0);
    // Every 37th byte is a letter picked by its index; for example, byte 37 is 'a' + 37 % 26 =
    // 'l', and all other bytes stay zero.
    for (size_t i = 0; i < count; i += 37)
        bytes[i] = uint8_t('a' + i % 26);
    return bytes;
}

void storeLittleEndian32(Bytes& image, size_t offset, uint32_t value)
{
    // Writes the least significant byte first, matching the size field at offset 64; offset + 3
    // must lie inside the image.
    for (int i = 0; i < 4; ++i)
        image[offset + i] = uint8_t(value >> (8 * i));
}

// Recomputes the digest, as someone forging a file with a known key would.
void reseal(Bytes& image, const std::u16string& fileName = kFileName, const std::u16string& tag = kVersionTag)
{
    // Writes the digest into bytes 48 to 63 over bytes 64 to the end, so an edit past offset 63
    // passes the digest check and must be caught by a later one. Every image passed here keeps at
    // least 64 bytes.
    computeKeyedMD5(image.data() + 48, hashPathKey(fileName + tag), image.data() + 64, int32_t(image.size() - 64));
}

// Gives each test a fresh temporary folder, both as a path and as the 16-bit string that the
// checked file calls take.
class CheckedFileTest : public testing::Test {
protected:
    std::filesystem::path pathOf(const std::u16string& fileName) const { return folderPath / fileName; }

    std::vector<std::string> filesInFolder() const { return temporary.fileNames(); }

    // Loads into a destination that starts as sentinel bytes and reports whether it changed.
    bool loadsAndTouches(uint32_t expectedSize, const std::u16string& fileName, const std::u16string& tag,
                         bool& destinationTouched) const
    {
        // The 8 bytes past expectedSize catch writes beyond the declared size, not only within it.
        Bytes destination(expectedSize + 8, kUntouched);
        bool loaded = loadCheckedFile(destination.data(), expectedSize, folder, fileName, tag);
        // The destination counts as touched if any of the expectedSize + 8 bytes differs from the
        // sentinel.
        destinationTouched = destination != Bytes(expectedSize + 8, kUntouched);
        return loaded;
    }

    // Declared before the two paths so it is built first, since members are initialised in
    // declaration order and both paths are made from it.
    TemporaryFolder temporary;
    std::filesystem::path folderPath = temporary.path();
    std::u16string folder = folderPath.u16string();
};

}  // namespace

// Pins exact keys: any change to the hash changes every saved file's digest, so files saved
// earlier would no longer load.
TEST(HashPathKeyTest, IsTheClassIdHashOfTheUnits)
{
    struct Case {
        std::u16string text;
        uint32_t key;
    } cases[] = {
        {u"", 0},
        {u"a", 0x61},
        {u"\u00e9\u20ac", 0x3eb5},  // 16-bit units, not UTF-8 bytes
        {u"QZ7.hst3.79pid", 0xecdf3aad},
        {u"QZ7.pro3.79pid", 0xfb6e2a4f},
        {u"QZ7.pro2.30", 0xd7f86844},
        {u"ProfileManagerBackup.pro3.79pid", 0xf3546acf},  // wraps around many times
    };
    for (const Case& c : cases)
        EXPECT_EQ(hashPathKey(c.text), c.key) << std::string(c.text.begin(), c.text.end());
}

TEST_F(CheckedFileTest, SavedImageIsByteExact)
{
    // A 3-byte save must produce exactly these 16 + 16 + 16 + 16 + 15 = 79 bytes, which fixes the
    // field padding, the digest key and the zlib output together.
    const Bytes expected = {
        // "QZ7", zeros to 32 bytes
        0x51, 0x5a, 0x37, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // "3.79pid", zeros to 16 bytes
        0x33, 0x2e, 0x37, 0x39, 0x70, 0x69, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        // MD5 of key 0xecdf3aad (little-endian) and every byte from 64 on
        0x94, 0x50, 0xc5, 0x6a, 0x9f, 0xc8, 0x09, 0xea, 0x7e, 0x1d, 0x18, 0xd8, 0x6b, 0x35, 0xaf, 0x24,
        // size 3, then zlib's compress of "abc"
        0x03, 0x00, 0x00, 0x00, 0x78, 0x9c, 0x4b, 0x4c, 0x4a, 0x06, 0x00, 0x02, 0x4d, 0x01, 0x27,
    };
    ASSERT_TRUE(saveCheckedFile("abc", 3, folder, kFileName, kVersionTag));
    EXPECT_EQ(readFile(pathOf(kFileName)), expected);
}

TEST_F(CheckedFileTest, VersionFieldIsTheGameVersionWhateverTheTag)
{
    // An old tag changes only the key; the version field still gets the fixed text, and loading
    // with the same old tag works.
    ASSERT_TRUE(saveCheckedFile("abc", 3, folder, u"old.pro", u"1.05"));
    Bytes image = readFile(pathOf(u"old.pro"));
    ASSERT_GT(image.size(), 64u);
    // Bytes 32 to 47 are the version field, padded with zeros to 16 bytes.
    EXPECT_EQ(std::string(image.begin() + 32, image.begin() + 48), std::string("3.79pid\0\0\0\0\0\0\0\0\0", 16));

    char block[3] = {};
    EXPECT_TRUE(loadCheckedFile(block, 3, folder, u"old.pro", u"1.05"));
    EXPECT_EQ(std::string(block, 3), "abc");
}

TEST_F(CheckedFileTest, LoadsAnImageWrittenByAnotherWriter)
{
    // Another zlib stream (a stored block) and other bytes after the zeros of
    // the name and version fields: only the key, the digest and the size count.
    const Bytes image = {
        0x51, 0x5a, 0x37, 0x00, 0x67, 0x61, 0x72, 0x62, 0x61, 0x67, 0x65, 0x77, 0x77, 0x77, 0x77, 0x77,
        0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77,
        0x31, 0x2e, 0x30, 0x35, 0x00, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
        0x34, 0xef, 0xad, 0xb7, 0x91, 0x59, 0xac, 0xc6, 0xd1, 0x65, 0x87, 0x18, 0x25, 0xfa, 0x92, 0xc9,
        0x05, 0x00, 0x00, 0x00, 0x78, 0x01, 0x01, 0x05, 0x00, 0xfa, 0xff, 0x48, 0x65, 0x6c, 0x6c, 0x6f,
        0x05, 0x8c, 0x01, 0xf5,
    };
    // The image is written directly, without saveCheckedFile, so only the loader is exercised.
    writeFile(pathOf(u"old.pro"), image);
    char block[5] = {};
    ASSERT_TRUE(loadCheckedFile(block, 5, folder, u"old.pro", u"1.05"));
    EXPECT_EQ(std::string(block, 5), "Hello");
}

TEST_F(CheckedFileTest, SavedBlockLoadsBackIdentical)
{
    // One byte; the sizes of the game configuration and the profiles; data zlib cannot shrink.
    const Bytes blocks[] = {Bytes{0x42}, recordLikeBlock(3272), recordLikeBlock(90408), randomBytes(5000, 7)};
    for (const Bytes& block : blocks) {
        ASSERT_TRUE(saveCheckedFile(block.data(), uint32_t(block.size()), folder, kFileName, kVersionTag));
        // maxImageSize must bound the file for each block size, including random data that zlib
        // cannot shrink.
        EXPECT_LE(readFile(pathOf(kFileName)).size(), CheckedFileBuffer::maxImageSize(uint32_t(block.size())));
        Bytes loaded(block.size());
        ASSERT_TRUE(loadCheckedFile(loaded.data(), uint32_t(loaded.size()), folder, kFileName, kVersionTag));
        EXPECT_EQ(loaded, block);
    }
}

TEST_F(CheckedFileTest, SavingReplacesTheOldFile)
{
    ASSERT_TRUE(saveCheckedFile("old", 3, folder, kFileName, kVersionTag));
    ASSERT_TRUE(saveCheckedFile("new", 3, folder, kFileName, kVersionTag));
    char block[3] = {};
    ASSERT_TRUE(loadCheckedFile(block, 3, folder, kFileName, kVersionTag));
    EXPECT_EQ(std::string(block, 3), "new");
    // After two saves only the target file remains, so no temporary is left beside it.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"QZ7.hst"});
}

TEST_F(CheckedFileTest, RefusesEveryFileThatDoesNotVerify)
{
    const Bytes block = recordLikeBlock(100);
    CheckedFileBuffer packed;
    // Packs directly with the default name and tag key, giving every case the same good image to
    // edit.
    ASSERT_TRUE(packed.packCheckedData(block.data(), 100, hashPathKey(u"QZ7.hst3.79pid")));
    const Bytes good(packed.data(), packed.data() + packed.size());
    // The largest image a 100-byte block may have; the case that grows past it by one byte must be
    // refused.
    const uint64_t longest = CheckedFileBuffer::maxImageSize(100);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> edit;  // applied to a good image of a 100-byte block
        std::u16string storedAs = kFileName;
        std::u16string loadedAs = kFileName;
        std::u16string loadTag = kVersionTag;
        uint32_t expectedSize = 100;
    };
    // Cases without an edit break the match of file name, tag or expected size. The rest edit the
    // image, and most of them reseal it, so the digest passes and a later check has to refuse the
    // file.
    const Case cases[] = {
        {"renamed file", nullptr, u"QZ7.pro", u"QZ7.pro"},
        {"other version tag", nullptr, kFileName, kFileName, u"3.78pid"},
        {"missing file", nullptr, kFileName, u"QZ7.pro"},
        {"expected size one less", nullptr, kFileName, kFileName, kVersionTag, 99},
        {"expected size one more", nullptr, kFileName, kFileName, kVersionTag, 101},
        {"empty file", [](Bytes& image) { image.clear(); }},
        {"64-byte file", [](Bytes& image) { image.resize(64); }},
        {"last byte cut", [](Bytes& image) { image.pop_back(); }},
        {"byte appended", [](Bytes& image) { image.push_back(0); }},
        {"sealed with 1 byte after the digest", [](Bytes& image) { image.resize(65); reseal(image); }},
        {"sealed with 3 bytes after the digest", [](Bytes& image) { image.resize(67); reseal(image); }},
        {"sealed with a size but no data", [](Bytes& image) { image.resize(68); reseal(image); }},
        {"size field one more than the data", [](Bytes& image) { storeLittleEndian32(image, 64, 101); reseal(image); }},
        {"size field one less than the data", [](Bytes& image) { storeLittleEndian32(image, 64, 99); reseal(image); }},
        {"size field zero", [](Bytes& image) { storeLittleEndian32(image, 64, 0); reseal(image); }},
        {"size field enormous", [](Bytes& image) { storeLittleEndian32(image, 64, 0xFFFFFFFF); reseal(image); }},
        {"zlib header broken", [](Bytes& image) { image[68] ^= 0xFF; reseal(image); }},
        {"zlib checksum broken", [](Bytes& image) { image.back() ^= 1; reseal(image); }},
        {"zlib stream cut", [](Bytes& image) { image.resize(image.size() - 5); reseal(image); }},
        {"longer than any image of the size",
         [longest](Bytes& image) { image.resize(longest + 1, 0); reseal(image); }},
        {"sealed for another file name", [](Bytes& image) { reseal(image, u"QZ7.pro", kVersionTag); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the folder for each case matters: otherwise "missing file" would find the
        // QZ7.pro left behind by "renamed file".
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directory(folderPath);
        Bytes image = good;
        if (c.edit)
            c.edit(image);
        writeFile(pathOf(c.storedAs), image);

        bool touched = true;
        // Each refusal must return false and also leave every destination byte as the sentinel.
        EXPECT_FALSE(loadsAndTouches(c.expectedSize, c.loadedAs, c.loadTag, touched));
        EXPECT_FALSE(touched);
    }
}

TEST_F(CheckedFileTest, EveryByteFromTheDigestOnIsSealedButNameAndVersionAreNot)
{
    const Bytes block = randomBytes(40, 3);
    ASSERT_TRUE(saveCheckedFile(block.data(), 40, folder, kFileName, kVersionTag));
    const Bytes good = readFile(pathOf(kFileName));
    // Flips one bit at each offset in turn. Offsets below 48, the name and version fields, still
    // load the block; from 48 on, the digest, size or stream fails and nothing is written.
    for (size_t offset = 0; offset < good.size(); ++offset) {
        SCOPED_TRACE(offset);
        Bytes image = good;
        image[offset] ^= 0x01;
        writeFile(pathOf(kFileName), image);

        bool touched = false;
        bool loaded = loadsAndTouches(40, kFileName, kVersionTag, touched);
        EXPECT_EQ(loaded, offset < 48);
        EXPECT_EQ(touched, offset < 48);
    }
}

TEST_F(CheckedFileTest, ExpectedSizeZeroIsTrueWithoutReading)
{
    // A zero expected size returns true without using the folder, which does not exist here, and
    // the null destination is never written.
    EXPECT_TRUE(loadCheckedFile(nullptr, 0, folder + u"/no such folder", kFileName, kVersionTag));
}

TEST_F(CheckedFileTest, EmptyBlockWritesNothing)
{
    ASSERT_TRUE(saveCheckedFile("old", 3, folder, kFileName, kVersionTag));
    const Bytes before = readFile(pathOf(kFileName));
    // A zero-length save fails, whether or not the target already exists, and creates or replaces
    // nothing.
    EXPECT_FALSE(saveCheckedFile("new", 0, folder, kFileName, kVersionTag));
    EXPECT_FALSE(saveCheckedFile("new", 0, folder, u"other.hst", kVersionTag));
    EXPECT_EQ(readFile(pathOf(kFileName)), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"QZ7.hst"});
}

TEST_F(CheckedFileTest, SavingIntoAMissingFolderWritesNothing)
{
    // Saving into a folder that does not exist fails and leaves nothing in the parent folder.
    EXPECT_FALSE(saveCheckedFile("abc", 3, folder + u"/missing", kFileName, kVersionTag));
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(CheckedFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    ASSERT_TRUE(saveCheckedFile("old", 3, folder, kFileName, kVersionTag));
    const Bytes before = readFile(pathOf(kFileName));

    // The file-size limit makes the write fail half way, whoever runs the test.
    int status = statusOfChild([this] {
        // The child caps file size at 1024 bytes and ignores SIGXFSZ, so the write returns an
        // error instead of killing the process; 64 KiB of random data cannot fit.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        Bytes block = randomBytes(64 * 1024, 11);
        bool saved = saveCheckedFile(block.data(), uint32_t(block.size()), folder, kFileName, kVersionTag);
        // Inverts the result so that exit code 0 means the save reported failure; _exit skips the
        // child's destructors and atexit handlers.
        _exit(saved ? 1 : 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";

    // Both the old bytes and the folder listing must be unchanged.
    EXPECT_EQ(readFile(pathOf(kFileName)), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"QZ7.hst"});
}

TEST_F(CheckedFileTest, KilledMidSaveKeepsTheOldFile)
{
    ASSERT_TRUE(saveCheckedFile("old", 3, folder, kFileName, kVersionTag));

    int status = statusOfChild([this] {
        Bytes block = randomBytes(8192, 5);
        CheckedFileBuffer image;
        if (!image.packCheckedData(block.data(), uint32_t(block.size()), hashPathKey(u"QZ7.hst3.79pid")))
            _exit(1);
        // Opens the target name for writing and flushes half an image. The load below expects the
        // old block, so a FileStream that dies before finishing must leave the named file as it
        // was.
        FileStream file(folder + u"/" + kFileName, FileStream::WRITE);
        file.write(image.data(), int32_t(image.size() / 2));
        file.flush();
        // SIGKILL cannot be caught, so no destructor or handler can finish or clean up the write.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    char block[3] = {};
    ASSERT_TRUE(loadCheckedFile(block, 3, folder, kFileName, kVersionTag));
    EXPECT_EQ(std::string(block, 3), "old");
}

TEST(CheckedFileBufferTest, PackingRefusesAnEmptyBlock)
{
    CheckedFileBuffer image;
    // A zero count fails and leaves the buffer empty.
    EXPECT_FALSE(image.packCheckedData("x", 0, 1));
    EXPECT_EQ(image.size(), 0u);
}

TEST(CheckedFileBufferTest, UnpackingChecksTheKeyAndReleasingFrees)
{
    CheckedFileBuffer packed;
    ASSERT_TRUE(packed.packCheckedData("block", 5, 1234));

    CheckedFileBuffer unpacked;
    // A key one off from the packing key fails and leaves nothing unpacked; 5 is the expected
    // unpacked size.
    EXPECT_FALSE(unpacked.unpackCheckedData(packed.data(), packed.size(), 1235, 5));
    EXPECT_EQ(unpacked.size(), 0u);
    ASSERT_TRUE(unpacked.unpackCheckedData(packed.data(), packed.size(), 1234, 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unpacked.data()), unpacked.size()), "block");

    unpacked.release();
    EXPECT_EQ(unpacked.size(), 0u);
}
