#pragma once
// The texts compiled into the game from data/text/ (the build runs textgen on
// them): the eight rows of constant texts and the key of every slot. Nothing is
// parsed or allocated at start-up; every entry points at a constant text.

#include "text/StringId.h"
#include "text/TextTableLayout.h"

#include <array>
#include <string_view>

// One row: a text for every slot, each constant for the whole run.
using TextRow = std::array<const char16_t*, STRING_MAX>;
// One row per language, in table order.
using TextRows = std::array<const TextRow*, LANGUAGE_MAX>;

// The rows the game is built with. Equal texts, the ones carried in English
// among them, share one copy.
extern const TextRows kBuiltInTextRows;

// The key of every slot ("NULL", "LANGUAGENAME", ...), empty for a slot
// without a key; for reports and checks, never for looking texts up.
extern const std::array<std::string_view, STRING_MAX> kStringKeys;
