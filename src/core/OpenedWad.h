#pragma once
// A mounted archive: its file stays open from mounting until the file manager
// is destroyed, and every entry is read through it, so reading an entry costs
// no opening of the file.

#include "core/DataStream.h"
#include "core/KivBase.h"

#include <cstdint>
#include <memory>
#include <string>

class OpenedWad : public KivBase {
public:
    OpenedWad(const std::u16string& path, std::unique_ptr<DataStream> stream);

    // The stored bytes of one entry, read straight from the archive file and
    // ending where the entry ends. The stream must not outlive the archive.
    std::unique_ptr<DataStream> openEntry(uint32_t offset, uint32_t storedSize);

    const std::u16string path;
    std::unique_ptr<DataStream> pStream;
};
