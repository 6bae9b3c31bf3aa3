#pragma once
// The Windows code pages the Latin fonts are drawn for. A text of a row must be
// drawable with its row's font set, so the table checks use these.

// A code page's printable units: ASCII from the blank to '~' and the page's upper
// half. Control codes are not part of it; the few the fonts draw as icons are
// allowed where the text rules allow them.
enum class CodePage { Windows1250, Windows1252 };

bool isInCodePage(CodePage page, char16_t unit);
