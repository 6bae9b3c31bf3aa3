/*
 * Builds the language picker: one LanguageFlag for each language the mask allows, in
 * language-index order, laid out as a centred grid and registered as navigation targets. flagFor
 * maps a language's ISO code to its place in the flag texture, and autodetectLanguage hands the
 * system locale code to LanguageSelection.
 */
#include "shell/ContextLanguageSelect.h"

#include "app/LanguageSelection.h"
#include "core/ErrorManager.h"
#include "core/GameIdentity.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "shell/LanguageFlag.h"
#include "text/Language.h"

#include <vector>

ContextLanguageSelect::ContextLanguageSelect()
{
    bDeleteWhenClosed = true;
    bEscapable = false;
    bHideFrameRate = true;
    clearColor = 0xFF001030;
    std::vector<LanguageFlag*> flags;
    for (int language = 0; language < LANGUAGE_MAX; ++language) {
        if (!LanguageSelection::isAvailable(kiv->languageMask, language))
            continue;
        const std::u16string code = kiv->pLanguage->getText(language, STR_LANGUAGEISOCODE);
        const int flag = flagFor(code);
        if (flag < 0)
            KIV_ERROR(u"Could not find flag for ISO code '%s'", code);
        flags.push_back(new LanguageFlag(language, flag));
    }
    const int count = int(flags.size());
    // Roughly one column per four flags, plus one, then as many rows as needed. For example, 6
    // flags give 2 columns and 3 rows; the first row is at y = 100, and the columns are at x = -50
    // and 50, 100 units apart and centred on the origin.
    const int columns = count * 100 / 400 + 1;
    const int rows = (count + columns - 1) / columns;
    const int firstRowY = (100 * rows - 100) / 2;
    for (int i = 0; i < count; ++i) {
        const int x = 100 * (i % columns) - (100 * columns - 100) / 2;
        const int y = firstRowY - 100 * (i / columns);
        // A flag and its highlight share the place.
        flags[size_t(i)]->setPosition({float(x), float(y), 0.0f});
        flags[size_t(i)]->pHighlight->setPosition({float(x), float(y), 0.0f});
        addChild(flags[size_t(i)]);
        registerMenuItem(flags[size_t(i)]);
    }
    const KivGraphics& graphics = *kiv->pKivGraphics;
    // The cursor starts near the lower right corner, 40% of the design width and height away from
    // the centre.
    const Vec3 corner = screenPointFor({0.4f * float(graphics.designWidth), -0.4f * float(graphics.designHeight), 0.0f});
    if (kiv->pKivInput)
        kiv->pKivInput->setCursorPosition(corner.x, corner.y, corner.z);
}

int ContextLanguageSelect::flagFor(std::u16string_view isoCode)
{
    int found = -1;
    for (int k = 0; k < int(std::size(kFlagIsoCodes)); ++k)
        if (kFlagIsoCodes[k] == isoCode)
            found = k;
    return found;
}

int ContextLanguageSelect::autodetectLanguage()
{
    return LanguageSelection::autodetect(*kiv->pLanguage, kiv->languageMask, getSystemLanguageCode());
}
