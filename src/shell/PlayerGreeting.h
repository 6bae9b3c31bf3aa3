#pragma once
// "Hello, <name>!" on the main menu, with a hint below it: a click on it opens
// the players screen, and a nameless current profile opens the name entry.

#include "shell/MenuItem.h"

class TextLabel;

class PlayerGreeting : public MenuItem {
public:
    static constexpr float kLabelY = 35.0f;
    static constexpr float kHalfWidth = 100.0f;
    static constexpr float kHeight = 36.0f;

    PlayerGreeting();

    // The hint for the input mode: tap or click.
    void updateHint();
    void onInputModeChange() override;
    Vec3 getNavigationPoint(int index) override;
    void tick(double time, double dt) override;
    void render() override;

    TextLabel* pGreetingLabel;
    TextLabel* pHintLabel;

private:
    bool isHovered() const;
    static bool pointerPressedThisFrame();
};
