#pragma once
// The sprite that stands for the mouse pointer over every screen. It follows
// the pointer of the screen being ticked and presses in while a pointer is down.

#include "media/Renderable.h"

class Texture;

class MousePointer : public Renderable {
public:
    // Shows the registered sprite "mousePointer"; frame 0 is released.
    MousePointer();

    void tick(double time, double dt) override;

    Texture* pSprite = nullptr;
    // 0 released .. 1 pressed.
    float pressAmount = 0.0f;
};
