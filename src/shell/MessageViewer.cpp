/*
 * Keeps the newest wrapped message lines and draws them with a fade. addMessage splits each
 * message into lines through a paragraph layout at the viewer's width, trims the deque from the
 * front to maxLines, and stamps the engine time. tick derives alpha from that stamp and the
 * lifetime. render draws the lines from position, stepping by lineSpacing.
 */
#include "shell/MessageViewer.h"

#include "core/ChildIterator.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/Logger.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"

#include <algorithm>
#include <cmath>

namespace {

// Messages are wrapped this much narrower than the screen.
constexpr int32_t kSideRoom = 10;

double engineTime()
{
    return kivCore ? kivCore->timer.currentTime : 0.0;
}

uint32_t withAlpha(uint32_t colour, float share)
{
    // The alpha byte is scaled by share: 0xFF at share 0.5 becomes 127.
    const uint32_t alpha = uint32_t(float(colour >> 24) * share);
    return (colour & 0x00FFFFFF) | (alpha << 24);
}

uint32_t dimmed(uint32_t colour)
{
    // Halves each colour channel and keeps alpha: 0xFFFFFFFF becomes 0xFF7F7F7F, with the mask
    // dropping the bit each channel shifts in from its neighbour.
    return (colour & 0xFF000000) | ((colour >> 1) & 0x007F7F7F);
}

}  // namespace

MessageViewer::MessageViewer()
    : width(KivGraphics::active()->designWidth - kSideRoom),
      pFont(static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontMedium")))
{
    // A negative font height makes each line stand one font height below the last; the wrapping is
    // given the positive value.
    lineSpacing = -float(pFont->fontHeight);
}

void MessageViewer::addMessage(const std::u16string& text)
{
    Logger::logFrom(u"MessageViewer::addMessage", formatString(u"> %s", text));
    TextParagraph paragraph(pFont, text, float(width), std::fabs(lineSpacing));
    // Each text segment of each wrapped line becomes its own entry, so a line split into several
    // segments takes several slots.
    for (ChildIterator line(&paragraph); !line.done(); line.next())
        for (ChildIterator piece(line.current()); !piece.done(); piece.next())
            lines.push_back(static_cast<TextSegment*>(piece.current())->text);
    while (lines.size() > maxLines)
        lines.pop_front();
    lastMessageTime = engineTime();
}

void MessageViewer::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    if (lifetime <= 0.0) {
        alpha = 1.0f;
        return;
    }
    const double end = lastMessageTime + lifetime;
    const double intoLastSecond = engineTime() - (end - 1.0);
    // With lifetime 5 and a message at time 10, alpha is 1 until 14, falls linearly to 0 at 15 and
    // stays 0 after that.
    alpha = intoLastSecond < 0.0 ? 1.0f : float(1.0 - std::min(intoLastSecond, 1.0));
}

void MessageViewer::render()
{
    if (bViewerHidden || alpha <= 0.0f || lines.empty())
        return;
    const uint32_t shown = withAlpha(color, alpha);
    Vec3 at = position;
    if (bBottomAnchored)
        at.y -= float(lines.size() - 1) * lineSpacing;
    at.y = std::trunc(at.y);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The last entry is the newest, and only the lines before it are dimmed.
        const bool bOlder = i + 1 < lines.size();
        pFont->drawText(at, bDimOlderLines && bOlder ? dimmed(shown) : shown, alignment, lines[i]);
        at.y += lineSpacing;
    }
}
