#pragma once
// The dialog that waits for a key: it has no buttons, records the last key
// or joystick button newly pressed while it is open, and closes in the first
// frame after one without a new press. Escape, a fire key or a pointer press
// close it through the screen stack; Escape and a fire key are recorded
// first, a pointer press records nothing.

#include "shell/ContextPopup.h"

class ContextKeyCapture : public ContextPopup {
public:
    // Writes 0 through result at once.
    ContextKeyCapture(int32_t* result, std::u16string title, std::u16string body);

    void tickContents(double time, double dt) override;

    int32_t* pKeyResult;
};
