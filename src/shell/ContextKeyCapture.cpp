/*
 * Each tick scans every key code and keeps the lowest newly pressed one in *pKeyResult. Code 0
 * stands for nothing recorded. Once a code is recorded, the first tick without a new press
 * finishes the dialog.
 */
#include "shell/ContextKeyCapture.h"

#include "app/GameConfiguration.h"
#include "media/KivInput.h"

ContextKeyCapture::ContextKeyCapture(int32_t* result, std::u16string title, std::u16string body)
    : pKeyResult(result)
{
    this->title = std::move(title);
    this->body = std::move(body);
    firstButtonText.clear();
    bShowMousePointer = false;
    build();
    *pKeyResult = 0;
}

void ContextKeyCapture::tickContents(double time, double dt)
{
    ContextPopup::tickContents(time, dt);
    KivInput* input = KivInput::active();
    int32_t pressed = 0;
    // Breaking at the first hit means that, of keys pressed in the same frame, the lowest code
    // wins.
    for (int32_t code = 0; input && code < GameConfiguration::kKeyCodeCount; ++code)
        if (input->isNewlyPressed(code)) {
            pressed = code;
            break;
        }
    if (pressed != 0)
        *pKeyResult = pressed;
    else if (*pKeyResult != 0)
        bFinished = true;
}
