/*
 * Draws a greeting with the current profile's name above a hint line whose wording follows the
 * input mode. Each tick refreshes the greeting text and colours it by whether the pointer is over
 * the rectangle spanning both labels. A press there pushes the players screen. A current profile
 * with an empty name sets the configuration's no-name flag and pushes the name-entry screen.
 * getNavigationPoint gives keyboard navigation a single point at the greeting.
 */
#include "shell/PlayerGreeting.h"

#include "app/Global.h"
#include "core/FormatString.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/TextLabel.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextPlayerName.h"
#include "shell/ContextPlayers.h"
#include "shell/GUItheme.h"
#include "text/Language.h"

#include <algorithm>

namespace {

// The greeting's colour while the pointer is over the link; kNormal is used otherwise and at
// construction.
constexpr uint32_t kHovered = 0xFFFFFFFF;
constexpr uint32_t kNormal = 0xFF80C0FF;
// The label is drawn through the system font, so that any name shows.
constexpr int32_t kSystemFont = 0x200;

}  // namespace

PlayerGreeting::PlayerGreeting()
    : MenuItem(0.0f, 0.0f, 0.0f, u"", u""),
      pGreetingLabel(new TextLabel({0.0f, kLabelY, 0.0f}, u"", GUItheme::findFont(u"fontMedium"), kNormal)),
      pHintLabel(new TextLabel({0.0f, 5.0f, 0.0f}, u"", GUItheme::findFont(u"fontSmall"), ButtonFrame::kTitleColour))
{
    pGreetingLabel->bShadow = false;
    pGreetingLabel->flags |= kSystemFont;
    pHintLabel->bShadow = false;
    addChild(pGreetingLabel);
    addChild(pHintLabel);
    // Fills the hint at once, so it does not wait for an input mode change.
    updateHint();
}

void PlayerGreeting::updateHint()
{
    // A missing input object counts as not touch, so the click wording shows.
    const bool bTouch = kiv->pKivInput && kiv->pKivInput->inputMode == KivInput::INPUT_TOUCH;
    pHintLabel->text = kiv->pLanguage->getText(bTouch ? STR_IOS_CLICKTOCHANGEPLAYERS : STR_CLICKTOCHANGEPLAYERS);
}

void PlayerGreeting::onInputModeChange()
{
    updateHint();
}

Vec3 PlayerGreeting::getNavigationPoint(int index)
{
    // Only index 0 exists; any other index gets (-1, -1, -1).
    if (index != 0)
        return {-1.0f, -1.0f, -1.0f};
    auto* screen = dynamic_cast<Context*>(getParent());
    const Vec3 at = pGreetingLabel->position;
    const float height = float(pGreetingLabel->pFont->fontHeight);
    // Half a font height off the label's position: with kLabelY 35 and a font 20 high, y is 25.
    const Vec3 point{at.x, at.y - height / 2.0f, at.z};
    // Without a Context parent, the point is returned as it stands.
    return screen ? screen->screenPointFor(point) : point;
}

RectF PlayerGreeting::linkArea() const
{
    const RectF greeting = pGreetingLabel->drawnTextBox();
    const RectF hint = pHintLabel->drawnTextBox();
    return {std::min(greeting.x0, hint.x0), std::min(greeting.y0, hint.y0), std::max(greeting.x1, hint.x1),
            std::max(greeting.y1, hint.y1)};
}

bool PlayerGreeting::isHovered() const
{
    Context* context = kiv->pCurrentContext;
    if (!context)
        return false;
    const Vec3 at = context->pointerPosition;
    const RectF area = linkArea();
    // The right and bottom edges are excluded, so a pointer exactly on x1 or y1 is outside.
    return area.x0 <= at.x && at.x < area.x1 && area.y0 <= at.y && at.y < area.y1;
}

bool PlayerGreeting::pointerPressedThisFrame()
{
    KivInput* input = kiv->pKivInput.get();
    // Asks for pointers by index until getPointer returns null; with no input object there are no
    // pointers.
    for (int n = 0; InputPointer* pointer = input ? input->getPointer(n) : nullptr; ++n)
        if (pointer->bPressed)
            return true;
    return false;
}

void PlayerGreeting::tick(double time, double dt)
{
    Global* global = Global::active();
    ProfileManager& profiles = global->profiles;
    pGreetingLabel->text = formatString(kiv->pLanguage->getText(STR_HELLO), profiles.currentProfile().getName());
    // The text is set before the base tick and before the hover test, so the link area measures
    // this frame's name.
    KivBase::tick(time, dt);
    const bool bHoveredNow = isHovered();
    pGreetingLabel->color = bHoveredNow ? kHovered : kNormal;
    Context* stack = screenStack();
    // Without a screen stack the greeting still changes colour but opens nothing.
    if (!stack)
        return;
    if (bHoveredNow && pointerPressedThisFrame())
        stack->appendChild(new ContextPlayers);
    // The no-name flag is kept in step with the name on every tick.
    if (profiles.currentProfile().getName().empty()) {
        global->configuration.bNoPlayerName = true;
        stack->appendChild(new ContextPlayerName(false));
    } else {
        global->configuration.bNoPlayerName = false;
    }
}

void PlayerGreeting::render()
{
    KivBase::render();
}
