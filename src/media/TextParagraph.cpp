/*
 * Breaks a text into TextLine children by asking findLineEnd, over and over, where the next line
 * ends, then cutting that line off the front of the remaining text (or the back, right to left).
 * Each line starts in the colour that the previous line ended with. findLineEnd steps through the
 * spaces and forced bars in reading order using the two helpers, measuring the text up to each
 * one. width is the widest line.
 */
#include "media/TextParagraph.h"

#include "media/FontQuad.h"
#include "media/TextLine.h"
#include "media/TextSegment.h"
#include "text/Language.h"

#include <algorithm>

namespace {

constexpr size_t kNone = std::u16string_view::npos;

struct BreakCandidate {
    // An index of kNone means that no break was found.
    size_t at = kNone;
    bool bForced = false;
};

// The next break after `after` (kNone: from the start), reading left to right.
BreakCandidate nextBreakLeftToRight(std::u16string_view text, size_t after)
{
    const size_t from = after == kNone ? 0 : after + 1;
    const size_t bar = text.find(TextParagraph::kForcedBreak, from);
    const size_t space = text.find(u' ', from);
    if (bar == kNone && space == kNone)
        return {};
    // When both kinds of break exist, the nearer one wins; a missing kind is npos, the largest
    // size_t, so it never wins.
    return bar < space ? BreakCandidate{bar, true} : BreakCandidate{space, false};
}

// The next break before `before` (kNone: from the end), reading right to left.
BreakCandidate nextBreakRightToLeft(std::u16string_view text, size_t before)
{
    // Index 0 has nothing before it to search, and from kNone, rfind searches from the end.
    if (before == 0)
        return {};
    const size_t from = before == kNone ? kNone : before - 1;
    const size_t bar = text.rfind(TextParagraph::kForcedBreak, from);
    const size_t space = text.rfind(u' ', from);
    if (bar == kNone && space == kNone)
        return {};
    if (bar == kNone)
        return {space, false};
    if (space == kNone)
        return {bar, true};
    // Reading right to left, the nearer break is the one with the higher index.
    return bar > space ? BreakCandidate{bar, true} : BreakCandidate{space, false};
}

}  // namespace

TextParagraph::TextParagraph(FontQuad* font, std::u16string_view text, float maxWidth, float spacing)
    : lineSpacing(spacing < 0.0f ? float(font->fontHeight) : spacing)
{
    const Language* language = Language::active();
    const bool bRightToLeft = language && language->isRightToLeft();
    if (text.empty()) {
        addChild(new TextLine(font, TextSegment::kLabelColour, text));
        return;
    }

    // A sentinel space at the far end in reading order ends the last line.
    std::u16string rest = bRightToLeft ? u" " + std::u16string(text) : std::u16string(text) + u" ";
    uint32_t colourState = TextSegment::kLabelColour;
    int lineCount = 0;
    while (!rest.empty()) {
        const size_t end = findLineEnd(font, rest, maxWidth, bRightToLeft);
        // The break unit itself goes to neither side. Right to left, the line is the text after
        // the break and the rest is the text before it; left to right, it is the other way round.
        const std::u16string_view lineText =
            bRightToLeft ? std::u16string_view(rest).substr(end + 1) : std::u16string_view(rest).substr(0, end);
        auto* line = new TextLine(font, colourState, lineText);
        addChild(line);
        colourState = line->colourState;
        width = std::max(width, line->width);
        ++lineCount;
        rest = bRightToLeft ? rest.substr(0, end) : rest.substr(end + 1);
    }
    // For example, 3 lines with spacing 20 and font height 16 give 60 - 4 = 56.
    height = float(lineCount) * lineSpacing - (lineSpacing - float(font->fontHeight));
}

size_t TextParagraph::findLineEnd(FontQuad* font, std::u16string_view rest, float maxWidth, bool bRightToLeft) const
{
    size_t lastFit = kNone;
    size_t position = kNone;
    for (;;) {
        const BreakCandidate candidate =
            bRightToLeft ? nextBreakRightToLeft(rest, position) : nextBreakLeftToRight(rest, position);
        // Once no break remains, the line runs to the last unit of rest (unit 0 when reading right
        // to left), and that unit is dropped as its break.
        if (candidate.at == kNone)
            return bRightToLeft ? 0 : rest.size() - 1;
        const std::u16string_view lineSoFar =
            bRightToLeft ? rest.substr(candidate.at + 1) : rest.substr(0, candidate.at);
        const bool bTooWide = font->measureLinesScaled(lineSoFar).x > maxWidth;
        if (!bTooWide) {
            // A forced bar that fits ends the line right away.
            if (candidate.bForced)
                return candidate.at;
            lastFit = candidate.at;
            position = candidate.at;
            continue;
        }
        // When the line is too wide, it breaks at the last break that fitted, or else here, so an
        // over-long word stays whole. For example, with "aaaa bbbb " and room only for "aaaa", the
        // line ends at index 4. A lastFit of 0 would leave an empty line, so it is not used.
        return lastFit != kNone && lastFit > 0 ? lastFit : candidate.at;
    }
}
