#pragma once
// One control's key: a press on the item opens a dialog that waits for the
// next key or joystick button; the key it brings back is taken away from any
// other control that had it, which gets this control's old key in exchange
// (or a free one when this control had none), so that no control is left
// without a key. Escape brings nothing back.

#include "shell/MenuItem.h"

class MenuItemKeyBinding : public MenuItem {
public:
    MenuItemKeyBinding(float x, float y, float z, int32_t* key, std::u16string caption, std::u16string hint);

    void tick(double time, double dt) override;
    // The key's name from the input's table of key labels.
    void renderValue(const Vec3& at) override;

    int32_t* pKey;
    // What the dialog brought back; 0 for nothing.
    int32_t pendingKey = 0;

private:
    void bindPendingKey();
};
