#pragma once
// An ini file made from bytes in memory, as if it had been read from disk.

#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"

#include <string>

inline MemoryIniFile iniOf(const std::string& bytes)
{
    ByteBuffer buffer;
    buffer.append(bytes.data(), uint32_t(bytes.size()));
    return MemoryIniFile(buffer);
}
