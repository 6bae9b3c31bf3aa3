#pragma once
// Bytes as the tests write and compare them.

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The bytes of a text, one a character.
inline Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}
