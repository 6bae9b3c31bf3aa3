#pragma once
// Fixed-size, zero-terminated UTF-8 fields: the name and version stamped on
// checked files, and the form values the HTTP worker sends. A text too long
// for its field loses whole characters from its end, never half of one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Each stores the text with its terminating zero byte in the first bytes of the
// field (at most 255, 31 or 15 text bytes); the bytes after the zero stay as they were.
void storeUtf8Field256(char (&field)[256], std::u16string_view text);
void storeUtf8Field32(char (&field)[32], std::u16string_view text);
void storeUtf8Field16(char (&field)[16], std::u16string_view text);

// The text of a field: its UTF-8 bytes up to the first zero byte, or all of
// them when the field has none (old files fill short fields to the brim).
// Never reads past the field.
std::u16string readUtf8Field(const void* field, size_t fieldSize);

// A field made from a text: the stored bytes, zeros after them.
struct TextField32 {
    explicit TextField32(std::u16string_view text) { storeUtf8Field32(bytes, text); }
    char bytes[32] = {};
};

struct TextField16 {
    explicit TextField16(std::u16string_view text) { storeUtf8Field16(bytes, text); }
    char bytes[16] = {};
};
