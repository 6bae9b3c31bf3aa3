#pragma once
// One process of the system's process list, as a node of the process tree the
// log shows at start-up: its children are the processes whose parent it is.

#include "core/KivBase.h"
#include "platform/SystemInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KivProcessEntry : public KivBase {
public:
    // An entry with no process: id -1 and no name. The root of a tree is one.
    KivProcessEntry() = default;
    explicit KivProcessEntry(SystemInfo::ProcessRecord record);

    // The tree of the processes in the order given, under a root with no
    // process. A parent listed after its children still collects them; a
    // process whose parent is not listed hangs under the root.
    static std::unique_ptr<KivProcessEntry> buildTree(const std::vector<SystemInfo::ProcessRecord>& processes);

    // This entry when it is the process, else the first match among its
    // children, depth first; null when the process is not in the subtree.
    KivProcessEntry* find(int32_t processId);

    // Logs "<prefix>|_ <name>" and then the subtree, each level indented by
    // "| " while more siblings follow and by two blanks after the last one.
    void dump(const std::u16string& prefix) const;

    SystemInfo::ProcessRecord record;

private:
    // Moves the children of this entry that are children of entry's process over to entry.
    void handOverChildrenOf(KivProcessEntry* entry);
};
