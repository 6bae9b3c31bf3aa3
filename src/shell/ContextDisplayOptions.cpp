/*
 * Builds the display page from the graphics device's mode list and the configuration. The mode
 * selector edits selectedMode, an index into modeNames, while the other items point straight at
 * configuration fields. Each tick keeps the letterbox box disabled unless full screen is on. A
 * close for good looks the chosen index up in the device list again and applies that size.
 */
#include "shell/ContextDisplayOptions.h"

#include "app/GameConfiguration.h"
#include "media/KivGraphics.h"
#include "media/VideoMode.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <algorithm>

namespace {

// Walks the list, counting index down to the node at that position. It returns null for a negative
// index, an index past the end, or no device. Index 2 gives the third mode.
const VideoMode* modeAt(int32_t index)
{
    const KivGraphics* graphics = KivGraphics::active();
    if (!graphics || index < 0)
        return nullptr;
    for (KivBase* mode = graphics->videoModes.getFirstChild(); mode; mode = static_cast<KivBase*>(mode->pNext), --index)
        if (index == 0)
            return static_cast<const VideoMode*>(mode);
    return nullptr;
}

}  // namespace

ContextDisplayOptions::ContextDisplayOptions()
{
    MenuPage::prepare(*this);
    if (const KivGraphics* graphics = KivGraphics::active()) {
        for (KivBase* node = graphics->videoModes.getFirstChild(); node; node = static_cast<KivBase*>(node->pNext)) {
            const auto* mode = static_cast<const VideoMode*>(node);
            // If no mode matches the current size, selectedMode stays 0, the first. If several
            // match, the last one wins.
            if (mode->width == graphics->videoModeWidth && mode->height == graphics->videoModeHeight)
                selectedMode = int32_t(modeNames.size());
            modeNames.push_back(mode->toString());
        }
    }
    MenuPage::addTitle(*this, STR_ADVANCEDOPTIONS);

    GameConfiguration* c = shellServices().pConfiguration;
    using MenuPage::text;
    // This is the selector's upper bound; it is kept at 0 for an empty list so the range never
    // inverts.
    const int32_t lastMode = std::max(int32_t(modeNames.size()) - 1, 0);
    // The top row sits 2.5 item spacings up, truncated: a spacing of 45 gives 112.
    const float top = float(int32_t(2.5 * double(itemSpacing)));
    auto place = [&](MenuItem* item) {
        item->captionLocation = captionNear;
        addMenuItem(item);
    };
    // The selector keeps pointers to selectedMode and modeNames, both members of this page, so the
    // list must not be rebuilt while the page lives.
    place(new MenuItemTextSelector(0.0f, top, 0.0f, &selectedMode, 0, lastMode, &modeNames, text(STR_VIDEOMODE),
                                   text(STR_VIDEOMODEHINT)));
    place(new MenuItemOptionSelector(0.0f, top - 50.0f, 0.0f, c ? &c->maxFps : nullptr, GameConfiguration::kMinFps,
                                     GameConfiguration::kMaxFps, 5, text(STR_MAXIMUMFPS), text(STR_MAXIMUMFPSHINT)));
    pFullScreenBox = new MenuItemCheckBox(-103.0f, 25.0f, 0.0f, text(STR_FULLSCREEN), text(STR_FULLSCREENHINT),
                                          c ? &c->bFullScreen : nullptr);
    place(pFullScreenBox);
    pLetterboxBox = new MenuItemCheckBox(103.0f, 25.0f, 0.0f, text(STR_LETTERBOX), text(STR_LETTERBOXHINT),
                                         c ? &c->bAllowLetterbox : nullptr);
    place(pLetterboxBox);
    place(new MenuItemCheckBox(-103.0f, -25.0f, 0.0f, text(STR_VSYNC), text(STR_VSYNCHINT),
                               c ? &c->bUseVSync : nullptr));
    place(new MenuItemCheckBox(-103.0f, -75.0f, 0.0f, text(STR_BILINEARFILTER), text(STR_BILINEARFILTERHINT),
                               c ? &c->bBilinearFilter : nullptr));
    place(new MenuItemCheckBox(-103.0f, -125.0f, 0.0f, text(STR_SHOWFPS), text(STR_SHOWFPSHINT),
                               c ? &c->bShowFps : nullptr));
    MenuPage::addBackButton(*this);
    // Called once here so the letterbox box is already in the right state on the first frame.
    updateLetterbox();
}

void ContextDisplayOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    updateLetterbox();
}

// Letterboxing only means something in full screen.
void ContextDisplayOptions::updateLetterbox()
{
    // A missing value pointer counts as full screen off.
    pLetterboxBox->bDisabled = !(pFullScreenBox->pValue && *pFullScreenBox->pValue);
}

// Without any display mode there is no size to choose: the configured one stays.
void ContextDisplayOptions::onClose(bool closed)
{
    ContextMenu::onClose(closed);
    if (!closed)
        return;
    // An out-of-range index makes modeAt return null, which leads to apply() without a size.
    if (const VideoMode* mode = modeAt(selectedMode))
        shellServices().apply(mode->width, mode->height);
    else
        shellServices().apply();
}
