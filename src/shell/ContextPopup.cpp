#include "shell/ContextPopup.h"

#include "engine/ContextManager.h"
#include "text/Language.h"

namespace {

// The screen stack asks through the shell's pop-up before closing a screen on Escape.
Context* makeConfirmation(const std::u16string& question, const std::u16string& yes, const std::u16string& no,
                          int32_t* answer)
{
    auto* popup = new ContextPopup;
    popup->body = question;
    popup->firstButtonText = yes;
    popup->secondButtonText = no;
    popup->pResult = answer;
    popup->build();
    return popup;
}

[[maybe_unused]] const bool kConfirmationInstalled = [] {
    ContextManager::setConfirmationMaker(makeConfirmation);
    return true;
}();

}  // namespace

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
    buttonCount = (firstButtonText.empty() ? 0 : 1) + (secondButtonText.empty() ? 0 : 1);
    bSkippable = buttonCount < 2;
}

void ContextPopup::answer(int button)
{
    if (pResult)
        *pResult = button;
    bFinished = true;
}

void ContextPopup::renderContents()
{
    if (auto* below = dynamic_cast<Context*>(static_cast<KivBase*>(pPrev)))
        below->renderFrame();
    Context::renderContents();
}
