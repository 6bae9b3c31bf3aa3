#include "core/DataFolder.h"
#include "core/Utf8.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(DataFolderTest, LevelsAreMadeUnderTheDataHomeAndExistingOnesAreLeftAlone)
{
    TemporaryDataHome home;
    mkdir(home.file("Brennock").c_str(), 0700);  // a level that exists already

    std::u16string folder = getUserDataFolder();
    EXPECT_EQ(wideToUtf8(folder), home.file("Brennock/QZ7/3.79pid/"));
    EXPECT_EQ(permissionsOf(home.file("Brennock")), 0700u);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(permissionsOf(home.file("Brennock/QZ7")), 0755u & ~mask);
    EXPECT_TRUE(std::filesystem::is_directory(home.file("Brennock/QZ7/3.79pid")));
    EXPECT_EQ(getUserDataFolder(), folder);  // the same path again
}

TEST(DataFolderTest, HomeStandsInForAMissingDataHomeAndTheCurrentFolderForBoth)
{
    TemporaryDataHome home;
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", "");  // set but empty counts as missing
    ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());
    EXPECT_EQ(wideToUtf8(getCommonAppDataFolder()), home.file(".local/share"));
    homeVariable.set(nullptr);
    EXPECT_EQ(getCommonAppDataFolder(), u".");
}

TEST(DataFolderTest, ProgramFolderIsTheExecutablesFolder)
{
    std::u16string module = getModuleFolder();
    EXPECT_EQ(getProgramFolder(), module + u"/");
    EXPECT_TRUE(std::filesystem::exists(wideToUtf8(module) + "/qz7_tests"));
}

TEST(DataFolderTest, CopyFileReplacesTheDestination)
{
    TemporaryFolder folder;
    writeFileBytes(folder.file("a"), std::string("new\0bytes", 9));
    writeFileBytes(folder.file("b"), "old and longer");
    EXPECT_TRUE(copyFile(folder.wideFile("a"), folder.wideFile("b")));
    EXPECT_EQ(readFileBytes(folder.file("b")), std::string("new\0bytes", 9));
    EXPECT_FALSE(copyFile(folder.wideFile("missing"), folder.wideFile("c")));
    EXPECT_TRUE(isReadableFile(folder.wideFile("a")));
    EXPECT_FALSE(isReadableFile(folder.wideFile("missing")));
}
