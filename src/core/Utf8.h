#pragma once
// UTF-8 in files and datagrams, 16-bit units in memory. Each unit is coded by
// itself in one to three bytes (no surrogate pairing), so any 16-bit string,
// lone surrogates included, survives a trip through UTF-8.

#include <string>
#include <string_view>

// Bytes that begin no one-, two- or three-byte sequence (stray continuation
// bytes, four-byte lead bytes) each give U+FFFD; a sequence cut short by the end
// of the input gives one U+FFFD and ends the text. Continuation bytes are not
// checked: only their low six bits count.
std::u16string utf8ToWide(std::string_view bytes);

std::string wideToUtf8(std::u16string_view text);
