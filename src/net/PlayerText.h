#pragma once
// A text the player reads, in the chosen language; empty when no language is
// loaded (a host outside the engine).

#include "text/Language.h"

#include <string>

inline std::u16string playerText(StringId id)
{
    const Language* language = Language::active();
    return language ? language->getText(id) : u"";
}
