#pragma once
// The bytes of an inflated archive entry, read like a file.

#include "core/DataStream.h"

#include <cstdint>
#include <memory>

class MemoryStream : public DataStream {
public:
    MemoryStream(std::unique_ptr<uint8_t[]> data, uint32_t size);

    // Copies what is left of the bytes, up to count; 0 at or past the end.
    int32_t read(void* destination, int32_t count) override;
    // Any position may be set; reads past the end give nothing.
    void seek(uint32_t position) override;

    const uint32_t size;

private:
    std::unique_ptr<uint8_t[]> pData;
    uint32_t position = 0;
};
