#pragma once
// The code units the fonts of a code page whose code-point table is a file
// (Japanese, Korean) must draw, taken from the game's texts: every unit of
// the rows that name the code page, and for Japanese the whole hiragana and
// katakana blocks. ASCII, with the icons and the dotless base among its
// control codes, is every code page's base and not listed here.
//
// The tiny face is a single page and cannot hold them all, so the units of
// the texts the game draws in it are listed apart: the speech bubbles of the
// cut-scenes and of the player's ship, and the bonus titles.

#include "text/TextTables.h"

#include <string>
#include <string_view>

struct GlyphSet {
    // Every unit, in no particular order, repeats allowed.
    std::u16string units;
    // The units of the tiny face's texts, a part of units.
    std::u16string tinyFaceUnits;

    // The glyph set of the rows whose code-page text is codePageName.
    static GlyphSet ofTextRows(const TextRows& rows, std::u16string_view codePageName);
};
