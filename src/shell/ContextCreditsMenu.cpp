/*
 * Shows a ContextCredits filled by addAllCredits over the title backdrop, with the version string
 * in a corner. The page closes after kShownFor seconds or when skipped.
 */
#include "shell/ContextCreditsMenu.h"

#include "core/GameIdentity.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "media/TextLabel.h"
#include "shell/ContextCredits.h"
#include "shell/GUItheme.h"
#include "shell/ShellServices.h"

namespace {

// Right-aligned, raised by a line: the bottom-right corner.
constexpr int32_t kCornerAlignment = 40;

}  // namespace

ContextCreditsMenu::ContextCreditsMenu() : pCredits(new ContextCredits)
{
    bDeleteWhenClosed = true;
    bSkippable = true;
    timeLimit = kShownFor;
    pUnderlay = shellServices().pTitleBackdrop;
    const KivGraphics& graphics = *kiv->pKivGraphics;
    // The version sits 4 units in from the right edge and 2 up from the bottom: on a 640×480
    // design that is (316, -238).
    auto* version = new TextLabel({float(graphics.designWidth) / 2.0f - 4.0f, 2.0f - float(graphics.designHeight) / 2.0f, 0.0f},
                                  getVersionString(), GUItheme::findFont(u"fontSmall"), 0xFFFFFFFF);
    version->flags = kCornerAlignment;
    version->bShadow = false;
    addChild(version);
    pCredits->addAllCredits();
    addChild(pCredits);
}
