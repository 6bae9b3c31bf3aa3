/*
 * A theme using the small font with margins of 5, where each style from 1 to 11 picks its own
 * sprite from the table. Styles out of range stop the game before any change is made.
 */
#include "shell/GUIthemeStandard.h"

#include "core/ErrorManager.h"
#include "shell/MenuItem.h"

namespace {

// Styles 1 to 11; style 0 leaves an item alone.
constexpr std::u16string_view kStyleSprites[GUItheme::kStyleCount] = {
    u"",
    u"gui-invisible",
    u"gui-standard-generic",
    u"gui-standard-thickframe",
    u"gui-standard-thinframe",
    u"gui-standard-groove",
    u"gui-standard-panel-bevelinner",
    u"gui-standard-editbox",
    u"gui-standard-button",
    u"gui-standard-button-nogroove",
    u"gui-standard-tab",
    u"gui-standard-tab-selected",
};
constexpr int32_t kThickFrame = 3;
constexpr int32_t kFirstTab = 10;

}  // namespace

GUIthemeStandard::GUIthemeStandard()
{
    metrics[0] = 20;
    metrics[1] = 3;
    metrics[2] = 1;
    marginsA[0] = marginsA[1] = 5;
    marginsB[0] = marginsB[1] = 5;
    pFont = findFont(u"fontSmall");
}

void GUIthemeStandard::setStyle(MenuItem* item, int32_t style)
{
    if (style < 0 || style >= kStyleCount)
        KIV_ERROR(u"Unhandled style");
    if (style == 0)
        return;
    // metrics[2] belongs to the theme, not the item, so once any item takes the thick frame, it
    // stays 2 for every later item.
    if (style == kThickFrame)
        metrics[2] = 2;
    // The margins must be set before applySprite, because applySprite frames the texture with the
    // item's current margins.
    if (style >= kFirstTab) {
        // Tabs keep wider margins at their sides.
        item->frameMargins[0] = 10;
        item->frameMargins[1] = 5;
        item->frameMargins[2] = 5;
        item->frameMargins[3] = 10;
    }
    applySprite(item, kStyleSprites[style]);
}
