#pragma once
// The modal message and question box: a message, up to two buttons, and an
// answer written through a pointer its owner keeps: -1 while open (or closed
// any other way), 0 for the first button, 1 for the second.
//
// The screen stack opens one to ask "Are you sure?" before closing a screen
// on Escape. The panel, the text and the buttons are laid out by build().

#include "media/Context.h"

#include <string>

class ContextPopup : public Context {
public:
    ContextPopup();

    // Writes -1 through the answer pointer, counts the buttons (one per
    // text that is not empty) and makes a pop-up with fewer than two
    // skippable: the screen stack closes it on either player's fire key or
    // a pointer press, leaving the answer at -1.
    void build();
    // A button was chosen: 0 the first, 1 the second. The pop-up ends.
    void answer(int button);
    // The screen below first, whole, so that the pop-up stands over it.
    void renderContents() override;

    Vec3 popupPosition;
    std::u16string title;
    std::u16string body;
    std::u16string firstButtonText;
    std::u16string secondButtonText;
    int32_t* pResult = nullptr;
    int32_t buttonCount = 0;
};
