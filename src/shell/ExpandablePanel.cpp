/*
 * Keeps a collapsed bar at the top of the area its panel will fill, then opens it there. While
 * closed, each tick checks whether the pointer is on the frame, eases the arrow's highlight toward
 * that state, and opens the panel on a pointer press or whenever key navigation is in use. Opening
 * is one-way: the frame grows to full height and moves to the centre given at construction, and
 * from then on tick and render go only through the base classes.
 */
#include "shell/ExpandablePanel.h"

#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/FrameQuad.h"
#include "media/KivInput.h"
#include "shell/ButtonFrame.h"
#include "shell/ContextMenu.h"
#include "text/Language.h"

#include <algorithm>

namespace {

// Highlight change per second: at dt 0.05 a tick moves it by 0.2, so a full fade takes a quarter
// of a second.
constexpr double kHighlightSpeed = 4.0;
// The font's arrow that says the panel opens.
constexpr char16_t kOpenArrow[] = u"\x0B";

FontQuad* mediumFont()
{
    return static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontMedium"));
}

}  // namespace

ExpandablePanel::ExpandablePanel(float x, float y, float z, std::u16string title, float width, float fullHeight,
                                 bool bHighlighted)
    : title(std::move(title)), fullHeight(fullHeight), openY(y)
{
    const Language* language = Language::active();
    const float mirroredX = language && language->isRightToLeft() ? -x : x;
    FrameQuad* frame = ButtonFrame::makePanelFrame(bHighlighted);
    frame->setSize(width, kBarHeight);
    setSkin(frame);
    bOwnsSkin = true;
    // Puts the bar's top where the open panel's top will be. For y 0 and fullHeight 300, the bar's
    // centre is at 125 and its top at 150.
    setPosition({mirroredX, y + fullHeight / 2.0f - kTitleDrop, z});
}

bool ExpandablePanel::isPointerOnFrame() const
{
    // With no core, context or skin there is no pointer to test, so the bar counts as not hovered.
    if (!kivCore || !kivCore->pCurrentContext || !pSkin)
        return false;
    const Vec3& pointer = kivCore->pCurrentContext->pointerPosition;
    const float x = pointer.x - position.x;
    const float y = pointer.y - position.y;
    // Half-open box: the left and bottom edges count as on the frame, the right and top edges do
    // not.
    return -pSkin->width / 2.0f <= x && x < pSkin->width / 2.0f && -pSkin->height / 2.0f <= y &&
           y < pSkin->height / 2.0f;
}

void ExpandablePanel::tick(double time, double dt)
{
    if (bExpanded) {
        Renderable::tick(time, dt);
        return;
    }
    bHovered = isPointerOnFrame();
    highlight = std::clamp(highlight + (bHovered ? kHighlightSpeed : -kHighlightSpeed) * dt, 0.0, 1.0);
    KivInput* input = KivInput::active();
    // In key navigation the panel opens on its first collapsed tick, with or without the pointer.
    if (menuNavigationMode == NAVIGATION_KEYS || (bHovered && input && input->isAnyPointerDown()))
        expand();
}

void ExpandablePanel::expand()
{
    bExpanded = true;
    // The constructor made the skin a FrameQuad; only the height changes, the width stays.
    static_cast<FrameQuad*>(pSkin)->setSize(pSkin->width, fullHeight);
    setPosition({position.x, openY, position.z});
}

void ExpandablePanel::render()
{
    if (bHidden)
        return;
    Renderable::render();
    // Measured from the skin's current height, so the title stays near the top both closed and
    // open.
    const float top = position.y + pSkin->height / 2.0f - kTitleDrop;
    mediumFont()->drawText({position.x, top, position.z}, ButtonFrame::kTitleColour, 20, title);
    if (bExpanded) {
        KivBase::render();
        return;
    }
    const double h = highlight;
    // Bytes from high to low; h 0 gives 0x800080FF, h 1 gives 0xFF80C0FF.
    const uint32_t arrowColour = (uint32_t(128.0 + 127.0 * h) << 24) | (uint32_t(128.0 * h) << 16) |
                                 (uint32_t(128.0 + 64.0 * h) << 8) | 0xFFu;
    mediumFont()->drawText({position.x + pSkin->width / 2.0f - kTitleDrop, top, position.z}, arrowColour, 24,
                           kOpenArrow);
}
