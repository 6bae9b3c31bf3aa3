// Arbitrary bytes as a code-point table file, the table a Japanese or Korean
// font reads from its archive. Reading must stop at the first damaged field
// without reading past the bytes; a table it accepts holds no more entries
// than the bytes carry and writes back to a file that reads to the same table.
#include "media/CodePointTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::u16string fault;
    const CodePointTable table = CodePointTable::decode(data, size, fault);
    if (!fault.empty()) {
        if (!table.units.empty())
            std::abort();
        return 0;
    }
    if (table.units.size() > (size - CodePointTable::kHeaderBytes) / CodePointTable::kEntryBytes ||
        table.units.size() > CodePointTable::kMostEntries)
        std::abort();
    const std::vector<uint8_t> bytes = table.encode();
    std::u16string again;
    if (CodePointTable::decode(bytes.data(), bytes.size(), again).units != table.units || !again.empty())
        std::abort();
    return 0;
}
