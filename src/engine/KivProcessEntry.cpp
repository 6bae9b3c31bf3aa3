/*
 * Builds a tree of processes from a flat list and logs it. Each new entry first takes over the
 * root-level entries that name it as parent, then joins its parent if that parent is already in
 * the tree, or else the root.
 */
#include "engine/KivProcessEntry.h"

#include "core/FormatString.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/Kiv.h"

KivProcessEntry::KivProcessEntry(SystemInfo::ProcessRecord record) : record(std::move(record)) {}

std::unique_ptr<KivProcessEntry> KivProcessEntry::buildTree(const std::vector<SystemInfo::ProcessRecord>& processes)
{
    auto root = std::make_unique<KivProcessEntry>();
    for (const SystemInfo::ProcessRecord& process : processes) {
        auto* entry = new KivProcessEntry(process);
        // Example: a child 20 of process 10 listed first hangs under the root; when 10 arrives, it
        // takes 20 over.
        root->handOverChildrenOf(entry);
        KivProcessEntry* parent = root->find(process.parentProcessId);
        (parent ? parent : root.get())->addChild(entry);
    }
    return root;
}

void KivProcessEntry::handOverChildrenOf(KivProcessEntry* entry)
{
    for (BasicLink* link = pFirstChild; link;) {
        auto* child = static_cast<KivProcessEntry*>(link);
        // The next link is read before a possible removal unlinks the child.
        link = link->pNext;
        if (child->record.parentProcessId == entry->record.processId) {
            removeChild(child);
            entry->addChild(child);
        }
    }
}

KivProcessEntry* KivProcessEntry::find(int32_t processId)
{
    if (record.processId == processId)
        return this;
    for (BasicLink* child = pFirstChild; child; child = child->pNext)
        if (KivProcessEntry* found = static_cast<KivProcessEntry*>(child)->find(processId))
            return found;
    return nullptr;
}

void KivProcessEntry::dump(const std::u16string& prefix) const
{
    // The tree is one part of the machine's description and logged as such.
    Logger::logFrom(Kiv::kSystemInfoLogName,
                    formatString(u"%s%s %s", prefix, u"|_", utf8ToWide(record.executableName)));
    // Deeper lines keep a bar while this entry has a later sibling.
    std::u16string childPrefix = prefix + (pNext ? u"| " : u"  ");
    for (const BasicLink* child = pFirstChild; child; child = child->pNext)
        static_cast<const KivProcessEntry*>(child)->dump(childPrefix);
}
