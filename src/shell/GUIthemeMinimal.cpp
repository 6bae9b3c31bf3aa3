/*
 * A theme using the tiny font with margins of 3. Style 0 leaves the item alone, style 1 is
 * invisible, and every other valid style uses one generic sprite.
 */
#include "shell/GUIthemeMinimal.h"

#include "core/ErrorManager.h"

GUIthemeMinimal::GUIthemeMinimal()
{
    metrics[0] = 10;
    metrics[1] = 1;
    metrics[2] = 0;
    marginsA[0] = marginsA[1] = 3;
    marginsB[0] = marginsB[1] = 3;
    pFont = findFont(u"fontTiny");
}

void GUIthemeMinimal::setStyle(MenuItem* item, int32_t style)
{
    if (style < 0 || style >= kStyleCount)
        KIV_ERROR(u"Unhandled style");
    if (style == 0)
        return;
    applySprite(item, style == 1 ? u"gui-invisible" : u"gui-minimal-generic");
}
