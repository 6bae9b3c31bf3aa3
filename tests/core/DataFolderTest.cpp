/*
 * Tests the data folder functions inside temporary data homes. getUserDataFolder makes three
 * nested levels under XDG_DATA_HOME, or under $HOME/.local/share, and returns them with a trailing
 * slash. removeInterruptedSaves deletes leftover temporaries of unfinished saves. The copy,
 * readability and writability checks report what the filesystem allows. Cases that need a full
 * disk run in a child process under a file-size limit.
 */
#include "core/DataFolder.h"
#include "core/Utf8.h"
#include "platform/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    // A failed stat leaves info zeroed, so a missing path reads as mode 0.
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(DataFolderTest, LevelsAreMadeUnderTheDataHomeAndExistingOnesAreLeftAlone)
{
    TemporaryDataHome home;
    // Made with mode 0700 beforehand, so the check below proves that an existing level keeps its
    // mode.
    mkdir(home.file("Brennock").c_str(), 0700);  // a level that exists already

    std::u16string folder = getUserDataFolder();
    EXPECT_EQ(wideToUtf8(folder), home.file("Brennock/QZ7/3.79pid/"));
    EXPECT_EQ(permissionsOf(home.file("Brennock")), 0700u);
    // umask can only be read by setting it, so it is set to 0 and restored at once; new levels get
    // 0755 minus that mask.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(permissionsOf(home.file("Brennock/QZ7")), 0755u & ~mask);
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Brennock/QZ7/3.79pid")));
    // A second call, with all levels already present, returns the same path.
    EXPECT_EQ(getUserDataFolder(), folder);  // the same path again
}

// Restores the process's file mode mask when the test is done.
class FileModeMask {
public:
    // umask returns the previous mask, which the destructor restores.
    explicit FileModeMask(mode_t mask) : saved(umask(mask)) {}
    ~FileModeMask() { umask(saved); }

private:
    mode_t saved;
};

// Points $HOME elsewhere while it lives.
class HomeVariable {
public:
    // An unset HOME is saved as empty, so afterwards HOME is set to an empty string rather than
    // unset.
    explicit HomeVariable(const std::string& path) : saved(std::getenv("HOME") ? std::getenv("HOME") : "")
    {
        setenv("HOME", path.c_str(), 1);
    }
    ~HomeVariable() { setenv("HOME", saved.c_str(), 1); }

private:
    std::string saved;
};

TEST(DataFolderTest, AMissingDataHomeIsMadeWithItsParents)
{
    TemporaryFolder top;
    struct Case {
        const char* what;
        const char* xdgDataHome;  // under top; null: unset, so $HOME/.local/share
        const char* made;         // the first folder that did not exist
    };
    const Case cases[] = {
        {"data home", "new/data", "new"},
        {"home's share", nullptr, "home/.local"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDataHome restoresDataHome;
        std::filesystem::create_directories(top.file("home"));
        HomeVariable home(top.file("home"));
        if (c.xdgDataHome)
            setenv("XDG_DATA_HOME", top.file(c.xdgDataHome).c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        const std::string base = c.xdgDataHome ? top.file(c.xdgDataHome) : top.file("home/.local/share");
        // The base must not exist yet, so the call has to make it along with its parents.
        ASSERT_FALSE(std::filesystem::exists(base));

        std::u16string folder;
        {
            // A zero mask during the call makes every new level exactly 0755, whatever the process
            // mask is.
            FileModeMask openMask(0);
            folder = getUserDataFolder();
        }
        EXPECT_EQ(wideToUtf8(folder), base + "/Brennock/QZ7/3.79pid/");
        // Checks the first folder that was missing, the base and the deepest level.
        for (const std::string& made : {top.file(c.made), base, base + "/Brennock/QZ7/3.79pid"}) {
            EXPECT_TRUE(std::filesystem::is_directory(made)) << made;
            EXPECT_EQ(permissionsOf(made), 0755u) << made;
        }
        // Writing and reading back a file proves the folder is usable, not merely present.
        writeFileBytes(wideToUtf8(folder) + "QZ7.log", "a line");
        EXPECT_EQ(readFileBytes(wideToUtf8(folder) + "QZ7.log"), "a line");
    }
}

TEST(DataFolderTest, StartingRemovesTheTemporaryFilesOfInterruptedSaves)
{
    TemporaryDataHome home;
    const std::string folder = wideToUtf8(getUserDataFolder());
    // One left as a real save leaves it: opened beside its file, never renamed.
    std::string interrupted;
    // openTemporaryBeside returns the temporary's path through interrupted; the file is closed but
    // never renamed, as a cut-off save leaves it.
    FILE* file = FileSystem::openTemporaryBeside(folder + "Ann.pro", interrupted);
    ASSERT_NE(file, nullptr);
    std::fputs("half a profile", file);
    std::fclose(file);
    // Named by hand: a file name, then ".tmp-", then six letters or digits at the end. The kept
    // names show that any other count, a space, a missing file name or a trailing extension does
    // not match.
    writeFileBytes(folder + "QZ7.cfg.tmp-a1B2c3", "half a configuration");

    const std::vector<std::string> kept = {
        "QZ7.cfg",            // the saved files themselves
        "Ann.pro",
        "notes.tmp-12345",    // not the temporary files' pattern
        "notes.tmp-1234567",
        "notes.tmp-12 456",
        ".tmp-abcdef",        // a mark without a file it belongs to
        "QZ7.cfg.tmp-abcdef.txt",
    };
    for (const std::string& name : kept)
        writeFileBytes(folder + name, name);
    // A folder, a file in a subfolder and a symbolic link also match the pattern, but all must
    // stay, so only regular files directly in the data folder are removed.
    std::filesystem::create_directory(folder + "shots.tmp-abcdef");  // a folder, not a file
    std::filesystem::create_directory(folder + "saves");
    writeFileBytes(folder + "saves/QZ7.cfg.tmp-abcdef", "another folder's");
    std::filesystem::create_symlink(folder + "QZ7.cfg", folder + "link.tmp-abcdef");

    // Exactly the two temporaries are counted; a second run finds none.
    EXPECT_EQ(removeInterruptedSaves(), 2);
    EXPECT_FALSE(std::filesystem::exists(interrupted)) << interrupted;
    EXPECT_FALSE(std::filesystem::exists(folder + "QZ7.cfg.tmp-a1B2c3"));
    for (const std::string& name : kept)
        EXPECT_EQ(readFileBytes(folder + name), name) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "shots.tmp-abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder + "saves/QZ7.cfg.tmp-abcdef"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "link.tmp-abcdef"));
    EXPECT_EQ(removeInterruptedSaves(), 0);
}

TEST(DataFolderTest, HomeStandsInForAMissingDataHomeAndTheCurrentFolderForBoth)
{
    TemporaryDataHome home;
    // An empty XDG_DATA_HOME falls back to $HOME/.local/share.
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", "");  // set but empty counts as missing
    ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());
    EXPECT_EQ(wideToUtf8(getCommonAppDataFolder()), home.file(".local/share"));
    homeVariable.set(nullptr);
    // With HOME also gone, the result is the current folder.
    EXPECT_EQ(getCommonAppDataFolder(), u".");
}

TEST(DataFolderTest, ProgramFolderIsTheExecutablesFolder)
{
    std::u16string module = getModuleFolder();
    // The program folder is the module folder plus a trailing slash, and the test binary lies in
    // that folder.
    EXPECT_EQ(getProgramFolder(), module + u"/");
    EXPECT_TRUE(std::filesystem::exists(wideToUtf8(module) + "/qz7_tests"));
}

TEST(DataFolderTest, CopyFileReplacesTheDestination)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("a"), std::string("new\0bytes", 9));
    writeFileBytes(folder.file("b"), "old and longer");
    // The shorter source replaces the whole longer destination, including the embedded NUL byte.
    EXPECT_TRUE(copyFile(folder.wideFile("a"), folder.wideFile("b")));
    EXPECT_EQ(readFileBytes(folder.file("b")), std::string("new\0bytes", 9));
    EXPECT_FALSE(copyFile(folder.wideFile("missing"), folder.wideFile("c")));
    EXPECT_TRUE(isReadableFile(folder.wideFile("a")));
    EXPECT_FALSE(isReadableFile(folder.wideFile("missing")));
}

TEST(DataFolderTest, AFolderThatCannotTakeAFileIsToldApartAndTheTrialLeavesNothing)
{
    {
        TemporaryDataHome home;
        // The trial write must succeed and leave the folder empty.
        EXPECT_TRUE(isDataFolderWritable());
        const std::string folder = wideToUtf8(getUserDataFolder());
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the trial file is left in " << folder;
    }
    {
        // A data home that is a file: no folder can be made under it.
        TemporaryDataHome home;
        const std::string file = home.file("not a folder");
        writeFileBytes(file, "x");
        // XDG_DATA_HOME names a regular file, so no data folder can be made below it, and the file
        // itself must stay unchanged.
        setenv("XDG_DATA_HOME", file.c_str(), 1);
        EXPECT_FALSE(isDataFolderWritable());
        EXPECT_EQ(readFileBytes(file), "x");
    }
    {
        // A full disk: the file-size limit stops the bytes, whoever runs the test.
        TemporaryDataHome home;
        const std::string folder = wideToUtf8(getUserDataFolder());
        // With a 1024-byte limit and SIGXFSZ ignored, the trial write fails as it would on a full
        // disk; exit code 0 means the folder was reported unwritable.
        int status = statusOfChild([] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            _exit(isDataFolderWritable() ? 1 : 0);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a full data folder was taken as writable";
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the failed trial is left in " << folder;
    }
}
