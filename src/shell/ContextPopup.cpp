/*
 * Builds a modal panel from the title, body and button texts set before build(), and turns button
 * clicks into an answer. build() lays out a frame, a title label, one label per text segment of
 * the wrapped message, and up to two buttons, all as children placed around popupPosition.
 * tickContents() then watches those buttons, and answer() writes the chosen index through pResult
 * and ends the pop-up. makeConfirmation() fills the fields and then calls build(), which is the
 * order the layout needs.
 */
#include "shell/ContextPopup.h"

#include "core/ChildIterator.h"
#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/Sound.h"
#include "media/TextLabel.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"
#include "shell/ButtonFrame.h"
#include "shell/MenuItemButton.h"
#include "text/Language.h"

#include <algorithm>

namespace {

// The message's lines stand a quarter of a line further apart than the font's.
constexpr float kLineGap = 1.25f;
// Of the display's width, what the message may fill.
constexpr float kMessageWidthShare = 0.75f;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int32_t kBodyAlignment = 3;

FontQuad* findFont(const char16_t* name)
{
    return static_cast<FontQuad*>(ResourceManager::active()->find(true, name));
}

TextLabel* plainLabel(const Vec3& at, const std::u16string& text, FontQuad* font)
{
    auto* label = new TextLabel(at, text, font, kWhite);
    label->bShadow = false;
    return label;
}

}  // namespace

Context* ContextPopup::makeConfirmation(const std::u16string& question, const std::u16string& yes,
                                       const std::u16string& no, int32_t* answer)
{
    auto* popup = new ContextPopup;
    popup->body = question;
    popup->firstButtonText = yes;
    popup->secondButtonText = no;
    popup->pResult = answer;
    popup->build();
    return popup;
}

// The first button defaults to the language's OK text, so a pop-up given only a body gets one OK
// button; makeConfirmation() overwrites that text before build().
ContextPopup::ContextPopup()
{
    bDeleteWhenClosed = true;
    if (Language* language = Language::active())
        firstButtonText = language->getText(STR_OK);
}

void ContextPopup::build()
{
    if (pResult)
        *pResult = -1;
    // Only non-empty texts count: OK alone gives 1, a yes/no pair gives 2, and with both emptied
    // the count is 0 and no button row is laid out.
    buttonCount = (firstButtonText.empty() ? 0 : 1) + (secondButtonText.empty() ? 0 : 1);
    bSkippable = buttonCount < 2;

    FontQuad* bodyFont = findFont(u"fontMedium");
    FontQuad* titleFont = findFont(u"fontLarge");
    // The line advance is the body font height times 1.25, truncated to a whole number: a height
    // of 18 gives 22.5 and so 22.
    const float line = float(int32_t(float(bodyFont->fontHeight) * kLineGap));
    const float titleLine = float(titleFont->fontHeight);
    // The paragraph only does the layout work: it wraps the body to three quarters of the design
    // width, and its lines are turned into labels below.
    auto* message = new TextParagraph(bodyFont, body,
                                      kMessageWidthShare * float(KivGraphics::active()->designWidth), line);
    float width = kNarrowest;
    float titleBlock = 0.0f;
    if (!title.empty()) {
        width = std::max(width, titleFont->measureText(title, false).x);
        titleBlock = titleLine + line;
    }
    width = std::max(width, message->width);
    float height = message->height + titleBlock;
    if (buttonCount > 0) {
        height += line + kButtonRowHeight;
        width = std::max(width, kNarrowestWithButtons);
    }
    width = std::max(width, height);
    panelWidth = width;
    panelHeight = height;

    const Vec3& at = popupPosition;
    // The frame gets kPanelBorder more width and height than the content measured above.
    addChild(new ButtonFrame(at.x, at.y, at.z, width + kPanelBorder, height + kPanelBorder, true, u""));
    // Layout runs top-down from half the height above popupPosition, and top drops by one advance
    // per row.
    float top = height / 2.0f;
    if (!title.empty()) {
        auto* label = plainLabel({at.x, at.y + top, at.z}, title, titleFont);
        addChild(label);
        top -= titleLine + line;
    }
    for (ChildIterator it(message); !it.done(); it.next()) {
        auto* textLine = static_cast<TextLine*>(it.current());
        // Each line is centred: it starts half its width left of centre, and its segments follow
        // one another by their widths. A segment keeps its own colour unless that colour is the
        // default label colour.
        float x = -textLine->width / 2.0f;
        for (ChildIterator piece(textLine); !piece.done(); piece.next()) {
            auto* segment = static_cast<TextSegment*>(piece.current());
            TextLabel* label = plainLabel({at.x + x, at.y + top, at.z}, segment->text, bodyFont);
            if (segment->colour != TextSegment::kLabelColour)
                label->color = segment->colour;
            label->flags = kBodyAlignment;
            addChild(label);
            x += segment->width;
        }
        top -= line;
    }
    // The paragraph was never added as a child, so it is freed here once its text lives in the
    // labels.
    delete message;
    if (buttonCount == 0)
        return;
    // One empty line separates the message from the buttons. With two buttons they sit 85 units
    // left and right of centre; a single button sits in the middle.
    top -= line;
    if (!firstButtonText.empty())
        pFirstButton = addButton(firstButtonText, buttonCount == 2 ? -kButtonOffset : 0.0f, top);
    if (!secondButtonText.empty())
        pSecondButton = addButton(secondButtonText, kButtonOffset, top);
}

MenuItemButton* ContextPopup::addButton(const std::u16string& text, float x, float y)
{
    const Vec3& at = popupPosition;
    // The button is lowered by half the button row, so the row's top lies at y.
    auto* button = new MenuItemButton(at.x + x, at.y + y - kButtonRowHeight / 2.0f, at.z, text,
                                      u"");
    button->setFrameWidth(kButtonWidth);
    addChild(button);
    registerMenuItem(button);
    return button;
}

void ContextPopup::answer(int button)
{
    if (pResult)
        *pResult = button;
    bFinished = true;
}

void ContextPopup::onActivate(bool first)
{
    ContextMenu::onActivate(first);
    // The sound plays only on the first activation, not when the pop-up becomes active again.
    if (first)
        static_cast<Sound*>(ResourceManager::active()->find(true, u"pop"))->playAtFrequency(1.0f);
}

void ContextPopup::tickContents(double time, double dt)
{
    // The base tick runs first, so clicks from this frame are seen. Each flag is cleared so that a
    // click answers only once. If both buttons were clicked in the same tick, the second button's
    // 1 is what is left in the result.
    ContextMenu::tickContents(time, dt);
    if (pFirstButton && pFirstButton->bClicked) {
        pFirstButton->bClicked = false;
        answer(0);
    }
    if (pSecondButton && pSecondButton->bClicked) {
        pSecondButton->bClicked = false;
        answer(1);
    }
}

void ContextPopup::renderContents()
{
    // pPrev is the previous sibling; when it is a Context, its whole frame is drawn before the
    // panel so that the panel appears over it.
    if (auto* below = dynamic_cast<Context*>(static_cast<KivBase*>(pPrev)))
        below->renderFrame();
    ContextMenu::renderContents();
}
