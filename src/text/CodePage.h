#pragma once
// The Windows code pages the Latin fonts are drawn for. A text of a row must be
// drawable with its row's font set, so the table checks use these; the fonts
// map their code indices to code units with them.

#include <cstdint>

enum class CodePage { Windows1250, Windows1251, Windows1252, Windows1253, Windows1255 };

// A code page's printable units: ASCII from the blank to '~' and the page's upper
// half. Control codes are not part of it; the few the fonts draw as icons are
// allowed where the text rules allow them.
bool isInCodePage(CodePage page, char16_t unit);

// The unit a byte stands for: the byte itself below 0x80, the page's character
// above, 0 where the page defines none.
char16_t codePageUnit(CodePage page, uint8_t byte);
