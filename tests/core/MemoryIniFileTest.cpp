/*
 * Checks MemoryIniFile, which parses INI text either from bytes through iniOf or from a path read
 * through the active FileManager, and writes it back. toFileBytes gives the saved form: the UTF-8
 * mark, then each section as a bracketed header with its keys sorted by name as key=value lines,
 * every line ending in CR LF and each section followed by a blank line. A getter for an absent key
 * ends the process, so readers first call hasKey and store a default. save writes to the path the
 * ini was read from and leaves the old file as it was when it cannot finish.
 */
#include "core/MemoryIniFile.h"

#include "core/ByteBuffer.h"
#include "core/FileManager.h"

#include "support/ChildProcess.h"
#include "support/IniBytes.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The UTF-8 byte order mark, which toFileBytes puts first even for an empty ini and which the
// parser skips on input.
constexpr char kMark[] = "\xEF\xBB\xBF";

// FF FE and the text as little-endian 16-bit units.
std::string utf16leFile(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return bytes;
}

}  // namespace

TEST(MemoryIniFileTest, ParsesTheTextFormat)
{
    struct Lookup {
        std::u16string section, key, value;
    };
    struct Case {
        const char* what;
        std::string input;
        std::string written;  // what the parsed ini saves as, mark omitted
        std::vector<Lookup> lookups;
    };
    // written is compared after kMark, so every case also checks the mark. Keys come out sorted,
    // which is why height precedes width and j precedes k. Lines starting with ';' after blanks
    // are dropped, but a ';' inside a value stays; the first value of a repeated key is kept.
    const Case cases[] = {
        {"mark and CR LF", "\xEF\xBB\xBF[Kiv]\r\nwidth=800\r\nheight=600\r\n",
         "[Kiv]\r\nheight=600\r\nwidth=800\r\n\r\n", {{u"Kiv", u"width", u"800"}, {u"Kiv", u"height", u"600"}}},
        {"no mark, LF only", "[Kiv]\nwidth=800\n", "[Kiv]\r\nwidth=800\r\n\r\n", {{u"Kiv", u"width", u"800"}}},
        {"UTF-16 little-endian", utf16leFile(u"[Kiv]\r\nname=Zo\u00eb \u20ac\r\n"),
         "[Kiv]\r\nname=Zo\xC3\xAB \xE2\x82\xAC\r\n\r\n", {{u"Kiv", u"name", u"Zo\u00eb \u20ac"}}},
        {"blanks around the equals sign stay", "[A]\n x = 1 \n", "[A]\r\nx = 1\r\n\r\n", {{u"A", u"x ", u" 1"}}},
        {"second equals sign is value", "[A]\na=b=c\n", "[A]\r\na=b=c\r\n\r\n", {{u"A", u"a", u"b=c"}}},
        {"comment lines are skipped wherever they stand",
         "; player's notes\n;\n[A]\nk=1\n;comment between keys\nj=2\n  ; indented, before a header\n"
         "[B]\n;width=1024 (a commented-out key)\nm=3\n",
         "[A]\r\nj=2\r\nk=1\r\n\r\n[B]\r\nm=3\r\n\r\n",
         {{u"A", u"k", u"1"}, {u"A", u"j", u"2"}, {u"B", u"m", u"3"}}},
        {"a semicolon inside a value stays", "[A]\nk=v;w\n", "[A]\r\nk=v;w\r\n\r\n", {{u"A", u"k", u"v;w"}}},
        {"keys before any header", "k=v\n[A]\nj=w\n", "[]\r\nk=v\r\n\r\n[A]\r\nj=w\r\n\r\n",
         {{u"", u"k", u"v"}, {u"A", u"j", u"w"}}},
        {"first occurrence wins", "[A]\nk=1\nk=2\n", "[A]\r\nk=1\r\n\r\n", {{u"A", u"k", u"1"}}},
        {"repeated header adds to one section", "[A]\nk=1\n[B]\nm=2\n[A]\nj=3\n",
         "[A]\r\nj=3\r\nk=1\r\n\r\n[B]\r\nm=2\r\n\r\n", {{u"A", u"j", u"3"}, {u"A", u"k", u"1"}}},
        {"blank lines and blanks at the ends", "\t[A] \r\n\r\n   \n\tk=v\t\r\n", "[A]\r\nk=v\r\n\r\n",
         {{u"A", u"k", u"v"}}},
        {"one-character header", "x\nk=v\n", "[]\r\nk=v\r\n\r\n", {{u"", u"k", u"v"}}},
        {"brackets are not checked", "<A>\nk=v\n", "[A]\r\nk=v\r\n\r\n", {{u"A", u"k", u"v"}}},
        {"empty key and empty value", "[A]\n=v\nk=\n", "[A]\r\n=v\r\nk=\r\n\r\n",
         {{u"A", u"", u"v"}, {u"A", u"k", u""}}},
        {"CR inside a line stays", "[A]\nk=a\rb\n", "[A]\r\nk=a\rb\r\n\r\n", {{u"A", u"k", u"a\rb"}}},
        {"last line without line end", "[A]\nk=v", "[A]\r\nk=v\r\n\r\n", {{u"A", u"k", u"v"}}},
        {"broken UTF-8", "[A]\nk=\xFF\n", "[A]\r\nk=\xEF\xBF\xBD\r\n\r\n", {{u"A", u"k", u"\uFFFD"}}},
        {"header without keys makes no section", "[A]\n[B]\n", "", {}},
        {"empty text", "", "", {}},
        {"mark only", kMark, "", {}},
        {"UTF-16 mark only, odd byte", "\xFF\xFE[", "", {}},
    };
    // A line without '=' is a header whose first and last characters are dropped, so 'x' names the
    // empty section and '<A>' names A. Only a line's two ends are trimmed, so blanks beside '='
    // stay in the key and the value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryIniFile ini = iniOf(c.input);
        EXPECT_EQ(ini.toFileBytes(), kMark + c.written);
        for (const Lookup& lookup : c.lookups) {
            // ASSERT ends the test before getString, which would end the process on an absent key.
            ASSERT_TRUE(ini.hasKey(lookup.section, lookup.key));
            EXPECT_EQ(ini.getString(lookup.section, lookup.key), lookup.value);
        }
        // An ini built from bytes has no path, which is why save refuses it in the last test.
        EXPECT_TRUE(ini.path.empty());
    }
}

TEST(MemoryIniFileTest, TypedGettersReadTheValueStart)
{
    // getInt reads leading blanks, a sign and digits and stops at the first other character, so
    // "12abc" is 12 and "0x10" is 0; beyond 32 bits it clamps to INT32_MAX or INT32_MIN. getDouble
    // also takes hexadecimal and exponents, so "0x10" is 16. getBool is true only when the first
    // character is an uppercase Y.
    struct Case {
        std::string value;
        int32_t asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"1", 1, 1, false},
        {" 1", 1, 1, false},
        {"\t5", 5, 5, false},
        {"-7", -7, -7, false},
        {"+3", 3, 3, false},
        {"12abc", 12, 12, false},
        {"0x10", 0, 16, false},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"0.25", 0, 0.25, false},
        {"1e3", 1, 1000, false},
        {"99999999999", INT32_MAX, 99999999999.0, false},  // beyond 32 bits: the nearest end
        {"-99999999999", INT32_MIN, -99999999999.0, false},
        {"Yes", 0, 0, true},
        {"Y", 0, 0, true},
        {"Yellow", 0, 0, true},
        {"No", 0, 0, false},
        {"yes", 0, 0, false},
        {" Yes", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        MemoryIniFile ini = iniOf("[A]\nk=" + c.value + "\n");
        EXPECT_EQ(ini.getInt(u"A", u"k"), c.asInt);
        EXPECT_EQ(ini.getDouble(u"A", u"k"), c.asDouble);
        EXPECT_EQ(ini.getBool(u"A", u"k"), c.asBool);
    }
}

TEST(MemoryIniFileTest, TypedSettersStoreTheirText)
{
    MemoryIniFile ini = iniOf("");
    // setDouble writes eight decimal places, so 1e-9 is stored as 0.00000000 and would read back
    // as 0.
    ini.setDouble(u"A", u"quarter", 0.25);
    ini.setDouble(u"A", u"negative", -1.5);
    ini.setDouble(u"A", u"tiny", 1e-9);
    ini.setInt(u"A", u"int", -5);
    ini.setInt(u"A", u"lowest", INT32_MIN);
    // setBool writes Yes or No, matching getBool's check on the first letter.
    ini.setBool(u"A", u"on", true);
    ini.setBool(u"A", u"off", false);
    ini.setString(u"A", u"text", u"Zo\u00eb");
    // Keys come out sorted by name, not in the order they were set.
    EXPECT_EQ(ini.toFileBytes(), std::string(kMark) +
                                     "[A]\r\n"
                                     "int=-5\r\n"
                                     "lowest=-2147483648\r\n"
                                     "negative=-1.50000000\r\n"
                                     "off=No\r\n"
                                     "on=Yes\r\n"
                                     "quarter=0.25000000\r\n"
                                     "text=Zo\xC3\xAB\r\n"
                                     "tiny=0.00000000\r\n"
                                     "\r\n");
    EXPECT_TRUE(ini.getBool(u"A", u"on"));
    EXPECT_FALSE(ini.getBool(u"A", u"off"));
    EXPECT_EQ(ini.getDouble(u"A", u"quarter"), 0.25);
}

TEST(MemoryIniFileTest, SetStringReplacesAndAddsSections)
{
    MemoryIniFile ini = iniOf("[A]\nk=1\n");
    // Setting an existing key replaces its value; a section that does not exist is created on
    // demand.
    ini.setString(u"A", u"k", u"2");
    ini.setString(u"New", u"k", u"3");
    EXPECT_EQ(ini.getString(u"A", u"k"), u"2");
    EXPECT_EQ(ini.toFileBytes(), std::string(kMark) + "[A]\r\nk=2\r\n\r\n[New]\r\nk=3\r\n\r\n");
}

TEST(MemoryIniFileTest, AskingAboutASectionAddsItsHeader)
{
    MemoryIniFile ini = iniOf("");
    // hasKey creates the section it is asked about, so even a false answer leaves an empty
    // [KivAudio] header, unlike a parsed header with no keys, which is dropped.
    EXPECT_FALSE(ini.hasKey(u"KivAudio", u"frequency"));
    EXPECT_EQ(ini.toFileBytes(), std::string(kMark) + "[KivAudio]\r\n\r\n");
}

TEST(MemoryIniFileTest, ReadersStoreDefaultsOnce)
{
    // The calling pattern of every configuration reader.
    MemoryIniFile ini = iniOf("[Kiv]\nfps=60\n");
    // Only the absent width takes its default; the parsed fps keeps 60.
    for (auto [key, fallback] : {std::pair{u"fps", 100}, std::pair{u"width", 800}}) {
        if (!ini.hasKey(u"Kiv", key))
            ini.setInt(u"Kiv", key, fallback);
    }
    EXPECT_EQ(ini.getInt(u"Kiv", u"fps"), 60);
    EXPECT_EQ(ini.getInt(u"Kiv", u"width"), 800);
}

TEST(MemoryIniFileTest, MissingKeyEndsTheGameWithItsReport)
{
    // The integer and bool getters report through getString, so all three calls expect the same
    // text.
    const char* report =
        "Error: Key 'k' could not be found in section 's'\\.\n"
        " Function: MemoryIniFile::getString\\(\\)\n"
        " File: MemoryIniFile\n"
        " Line: [0-9]+";
    MemoryIniFile ini = iniOf("[s]\nother=1\n");
    EXPECT_EXIT(ini.getString(u"s", u"k"), testing::ExitedWithCode(255), report);
    EXPECT_EXIT(ini.getInt(u"s", u"k"), testing::ExitedWithCode(255), report);
    EXPECT_EXIT(ini.getBool(u"s", u"k"), testing::ExitedWithCode(255), report);
}

TEST(MemoryIniFileTest, SaveWritesUtf8WithMarkAndCrLfAndReadsBack)
{
    TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "user.cfg";
    // The file starts as UTF-16 little-endian, so the save shows the conversion to UTF-8.
    writeFileBytes(path, utf16leFile(u"[KivGraphics]\r\nwidth=640\r\n"));

    MemoryIniFile ini(path.u16string());
    EXPECT_EQ(ini.path, path.u16string());
    EXPECT_EQ(ini.getInt(u"KivGraphics", u"width"), 640);
    ini.setBool(u"KivGraphics", u"vsync", true);
    // ASSERT stops before comparing bytes that a failed save never wrote.
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFileBytes(path), std::string(kMark) + "[KivGraphics]\r\nvsync=Yes\r\nwidth=640\r\n\r\n");
    // No file besides user.cfg is left in the folder after the save.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"user.cfg"});

    // Reading the saved file back gives the same text, so the saved format parses to itself.
    MemoryIniFile again(path.u16string());
    EXPECT_EQ(again.toFileBytes(), ini.toFileBytes());
}

TEST(MemoryIniFileTest, MissingFileGivesAnEmptyIni)
{
    TemporaryFolder folder;
    // A path that does not exist gives an empty ini, and the constructor creates no file there.
    MemoryIniFile ini((folder.path() / "absent.cfg").u16string());
    EXPECT_EQ(ini.toFileBytes(), kMark);
    EXPECT_TRUE(folder.fileNames().empty());
}

TEST(MemoryIniFileTest, ReadsThroughTheActiveFileManager)
{
    TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "static.cfg";
    writeFileBytes(path, "[Kiv]\r\nname=disk\r\n");

    FileManager files;
    // Archives in use: a file that is only on the disk is not there.
    EXPECT_EQ(MemoryIniFile(path.u16string()).toFileBytes(), kMark);

    // bForceDisk sends reads to the disk, where the file is found.
    files.bForceDisk = true;
    MemoryIniFile ini(path.u16string());
    EXPECT_EQ(ini.getString(u"Kiv", u"name"), u"disk");
}

TEST(MemoryIniFileTest, SaveWithoutAWritableFileKeepsTheOldOne)
{
    TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "user.cfg";
    writeFileBytes(path, "[A]\r\nk=old\r\n");

    EXPECT_FALSE(iniOf("[A]\nk=new\n").save()) << "an ini made from bytes has nowhere to go";

    // The parent folder does not exist, so save fails before anything is written.
    MemoryIniFile lost((folder.path() / "missing" / "user.cfg").u16string());
    lost.setString(u"A", u"k", u"new");
    EXPECT_FALSE(lost.save());

    // A write that fails half way, whoever runs the test: the file-size limit.
    const int status = statusOfChild([&] {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write rather than a killed
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is room for the start of the file but not for the 10000-character value.
        rlimit limit = {64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        MemoryIniFile ini(path.u16string());
        ini.setString(u"A", u"k", std::u16string(10000, u'x'));
        _exit(ini.save() ? 1 : 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";

    // The old contents survive and no partly written or extra file remains.
    EXPECT_EQ(readFileBytes(path), "[A]\r\nk=old\r\n");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"user.cfg"});
}
