/*
 * Plays the timed title sequence. tickContents() fires each scheduled step once, on the tick whose
 * time span crosses its moment, and then ticks the children. The steps add fading labels, the logo
 * and a ContextCredits crawl as children. Activation sets the parent stack's wipe to 1; at kWipeAt
 * the wipe target is set to 1 again, and the sequence ends after kEndAfter.
 */
#include "shell/ContextTitleSequence.h"

#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "shell/ContextCredits.h"
#include "shell/GUItheme.h"
#include "shell/TitleLogo.h"
#include "text/Language.h"

namespace {

constexpr int32_t kCentredRaised = 36;

// The story: a headline, then paragraphs split by blank captions.
constexpr StringId kStory[] = {
    STR_INTRO21, STR_INTRO22, STR_INTRO23, STR_INTRO24, STR_INTRO25, StringId(-1),
    STR_INTRO31, STR_INTRO32, STR_INTRO33, STR_INTRO34, STR_INTRO35, StringId(-1),
    STR_INTRO41, STR_INTRO42, STR_INTRO43, STR_INTRO44, STR_INTRO45, STR_INTRO46, StringId(-1),
    STR_INTRO51, STR_INTRO52, STR_INTRO53, STR_INTRO54, StringId(-1),
    STR_INTRO61, STR_INTRO62, STR_INTRO63, STR_INTRO64, STR_INTRO65,
};

std::u16string text(StringId id)
{
    return kiv->pLanguage->getText(id);
}

}  // namespace

ContextTitleSequence::ContextTitleSequence()
{
    bDeleteWhenClosed = true;
    bSkippable = true;
    bShowMousePointer = false;
}

void ContextTitleSequence::onActivate(bool first)
{
    Context::onActivate(first);
    // The wipe is set, level and target both to 1, only when the parent is a ContextManager.
    if (auto* stack = dynamic_cast<ContextManager*>(getParent())) {
        stack->pFadingOverlay->wipeLevel = 1.0f;
        stack->pFadingOverlay->wipeTarget = 1.0f;
    }
}

void ContextTitleSequence::tickContents(double now, double step)
{
    const double before = now - step;
    // True on the one tick whose span (now - step, now] contains the moment. With steps of 0.5,
    // the tick at now = 2.3 covers 2.0, so the presenter shows exactly once.
    auto reached = [&](double at) { return now >= at && before < at; };
    if (reached(kPresenterAt))
        showPresenter();
    if (reached(kLogoAt))
        showLogo();
    if (reached(kStoryAt))
        tellStory();
    if (reached(kWipeAt))
        if (auto* stack = dynamic_cast<ContextManager*>(getParent()))
            stack->pFadingOverlay->wipeTarget = 1.0f;
    if (now > kEndAfter)
        bFinished = true;
    KivBase::tick(now, step);
}

void ContextTitleSequence::showPresenter()
{
    auto* label = new TextLabel({0.0f, 0.0f, 0.0f}, text(STR_BRKPRESENTS), GUItheme::findFont(u"fontMedium"),
                                0xFFFFFFFF);
    label->flags |= TextAlignment::VCENTER;
    // The label lasts 3 seconds and fades in and out over half a second each.
    label->lifetime = 3.0;
    label->fadeIn = 0.5;
    label->fadeOut = 0.5;
    label->bShadow = false;
    addChild(label);
}

void ContextTitleSequence::showLogo()
{
    auto* logo = new TitleLogo;
    logo->lifetime = 10.0;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    addChild(logo);
    // The notice sits 10 units above the bottom of the design area and lasts 4 seconds, while the
    // logo lasts 10.
    const float bottom = -float(kiv->pKivGraphics->designHeight) / 2.0f;
    auto* notice = new TextLabel({0.0f, 10.0f + bottom, 0.0f}, text(STR_COPYRIGHT), GUItheme::findFont(u"fontSmall"),
                                 0xC0FFFFFF);
    notice->flags = kCentredRaised;
    notice->lifetime = 4.0;
    notice->fadeIn = 1.0;
    notice->fadeOut = 0.5;
    notice->bShadow = false;
    addChild(notice);
}

void ContextTitleSequence::tellStory()
{
    auto* story = new ContextCredits;
    story->addLine(text(STR_INTRO11));
    // A blank caption separates the headline line from the story.
    story->addCaption(u"", u"");
    for (StringId id : kStory)
        story->addCaption(id == StringId(-1) ? std::u16string() : text(id), u"");
    addChild(story);
}
