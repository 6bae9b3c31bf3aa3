/*
 * Tests a process tree built from a snapshot of process records, each carrying an id, a parent id
 * and a name. dumpedLines opens a Logger on a file in a temporary data home and counts the header
 * lines it writes. It then has the root dump the tree and reads back only the new lines, with the
 * logging function's prefix removed. The cases cover nesting regardless of listing order, orphans,
 * and a depth-first find that searches only below the entry it is called on.
 */
#include "core/Logger.h"
#include "engine/KivProcessEntry.h"
#include "platform/ManualClock.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Snapshot = std::vector<SystemInfo::ProcessRecord>;

class KivProcessEntryTest : public ::testing::Test {
protected:
    // The tree's lines as dump logs them, after the function name.
    std::vector<std::string> dumpedLines(const KivProcessEntry& root)
    {
        std::filesystem::path path = dataHome.path() / "tree.log";
        std::vector<std::string> lines;
        {
            // The Logger lives only inside this block, and the file is read while it is still
            // open; the lines already there when it opens are skipped as its header.
            Logger logger(path.u16string(), clock);
            size_t headerLines = logTexts(path).size();
            root.dump(u"");
            std::vector<std::string> texts = logTexts(path);
            for (size_t i = headerLines; i < texts.size(); ++i) {
                EXPECT_TRUE(texts[i].starts_with(prefix)) << texts[i];
                lines.push_back(texts[i].substr(prefix.size()));
            }
        }
        return lines;
    }

    const std::string prefix = "Kiv::dumpSystemInfo(): ";
    TemporaryDataHome dataHome;
    ManualClock clock;
};

}  // namespace

TEST_F(KivProcessEntryTest, DumpDrawsTheTreeOfASnapshot)
{
    struct Case {
        const char* name;
        Snapshot snapshot;
        std::vector<std::string> lines;
    };
    // The root prints as "|_ ". Each level indents two more spaces, and a "|" continues down past
    // an entry that has a later sibling, as with bash under sshd before cron.
    const Case cases[] = {
        {"empty snapshot", {}, {"|_ "}},
        {"parents listed first",
         {{1, 0, "init"}, {10, 1, "sshd"}, {11, 1, "cron"}, {20, 10, "bash"}, {21, 20, "qz7"}},
         {"|_ ", "  |_ init", "    |_ sshd", "    | |_ bash", "    |   |_ qz7", "    |_ cron"}},
        {"parent listed after its children",
         {{30, 40, "child a"}, {50, 30, "grandchild"}, {31, 40, "child b"}, {5, 0, "kthreadd"}, {40, 1, "parent"},
          {1, 0, "init"}},
         {"|_ ", "  |_ kthreadd", "  |_ init", "    |_ parent", "      |_ child a", "      | |_ grandchild",
          "      |_ child b"}},
        {"orphans hang under the root",
         {{100, 99, "orphan (reparented)"}, {1, 0, "init"}, {2, 1, "agent"}, {200, 150, "lost"}},
         {"|_ ", "  |_ orphan (reparented)", "  |_ init", "  | |_ agent", "  |_ lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dumpedLines(*KivProcessEntry::buildTree(c.snapshot)), c.lines);
    }
}

TEST_F(KivProcessEntryTest, FindSearchesTheSubtreeDepthFirst)
{
    std::unique_ptr<KivProcessEntry> root =
        KivProcessEntry::buildTree({{30, 40, "child"}, {40, 1, "parent"}, {1, 0, "init"}, {7, 0, "other"}});
    struct Case {
        int32_t processId;
        const char* name;  // null: not found
    };
    // The id -1 finds the root itself, whose name the test expects to be empty. An id in no record
    // returns null.
    const Case cases[] = {{30, "child"}, {40, "parent"}, {1, "init"}, {7, "other"}, {-1, ""}, {99, nullptr}};
    for (const Case& c : cases) {
        KivProcessEntry* found = root->find(c.processId);
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.processId;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.processId;
        EXPECT_EQ(found->record.processId, c.processId);
        EXPECT_EQ(found->record.executableName, c.name);
    }
    // find looks only below the entry it is called on, so searching from parent never reaches init
    // above it.
    EXPECT_EQ(root->find(40)->find(1), nullptr);
    EXPECT_EQ(root->find(40)->find(30)->getParent(), root->find(40));
}
