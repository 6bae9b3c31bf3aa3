#pragma once
// "Hello, <name>!" on the main menu, with a hint below it: a click on it opens
// the players screen, and a nameless current profile opens the name entry.

#include "media/VertexBuffer.h"
#include "shell/MenuItem.h"

class TextLabel;

class PlayerGreeting : public MenuItem {
public:
    static constexpr float kLabelY = 35.0f;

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
    // The link's area: the rectangle round both texts as they are drawn, so
    // that the link answers wherever a letter of it shows, whatever the name
    // and the language, and in the gap between its two lines.
    RectF linkArea() const;
    bool isHovered() const;
    static bool pointerPressedThisFrame();
};
