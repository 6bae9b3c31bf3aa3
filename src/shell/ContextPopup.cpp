#include "shell/ContextPopup.h"

#include "engine/Language.h"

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
    bCloseOnAnyKey = buttonCount < 2;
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
