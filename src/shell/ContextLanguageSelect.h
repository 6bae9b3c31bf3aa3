#pragma once
// The flags of the languages on offer, on dark navy, with no text at all: the
// loader puts it up when the player asked to choose the language again, and
// waits until a flag is chosen. Escape does not close it.

#include "shell/ContextMenu.h"

#include <string_view>

class ContextLanguageSelect : public ContextMenu {
public:
    // The ISO codes the flag texture holds a flag for, in its order.
    static constexpr std::u16string_view kFlagIsoCodes[] = {u"en", u"fr", u"de", u"it", u"es", u"ru", u"he",
                                                            u"el", u"pl", u"ro", u"pt", u"ja", u"ko"};
    static constexpr float kSpacing = 100.0f;

    ContextLanguageSelect();

    // The flag index for an ISO code (the last match), or -1.
    static int flagFor(std::u16string_view isoCode);
    // The language of the system's locale among those on offer, or 0.
    static int autodetectLanguage();
};
