/*
 * Keeps a file's bytes in a ByteBuffer, loaded on demand through the active file manager, with a
 * process-wide tally of loaded bytes. The constructor loads at once unless deferral is both asked
 * for and allowed; load and unload move the tally by the buffer's size.
 */
#include "core/MemoryFile.h"

#include "core/DataStream.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/KivCore.h"

#include <algorithm>
#include <cstdint>
#include <memory>

int32_t MemoryFile::totalLoadedBytes = 0;

namespace {

bool isDeferredLoadingAllowed()
{
    // Without an engine, deferral is allowed.
    return kivCore ? kivCore->bDeferredLoading : true;
}

}  // namespace

MemoryFile::MemoryFile(int flags, const std::u16string& path) : path(path)
{
    if (!(flags & DEFERRED) || !isDeferredLoadingAllowed())
        load();
    else if (!path.empty())
        FileManager::activeOrFail().verifyFile(path);
}

MemoryFile::~MemoryFile()
{
    unload();
}

uint32_t MemoryFile::load()
{
    if (isLoaded())
        return 0;
    // An empty path reads nothing, so the block stays unloaded and 0 is returned.
    if (!path.empty())
        readFile();
    totalLoadedBytes += int32_t(buffer.size);
    return buffer.size;
}

void MemoryFile::unload()
{
    if (!isLoaded())
        return;
    totalLoadedBytes -= int32_t(buffer.size);
    buffer.clear();
}

void MemoryFile::readFile()
{
    uint32_t announcedSize = 0;
    std::unique_ptr<DataStream> stream = FileManager::activeOrFail().open(&announcedSize, path);
    buffer.clear();
    buffer.pData = new uint8_t[announcedSize];
    // A file cut short while the game runs keeps what was read: no byte of the
    // block is left unwritten.
    buffer.size = readWhole(*stream, buffer.pData, announcedSize);
}

uint32_t MemoryFile::readWhole(DataStream& stream, uint8_t* destination, uint32_t size)
{
    uint32_t done = 0;
    while (done < size) {
        // Each read asks for at most INT32_MAX bytes, the largest count a stream read takes.
        int32_t count = int32_t(std::min<uint32_t>(size - done, INT32_MAX));
        int32_t got = stream.read(destination + done, count);
        // End of stream or a failed read stops the loop with the short count.
        if (got <= 0)
            break;
        done += uint32_t(got);
    }
    return done;
}
