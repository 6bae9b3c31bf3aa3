#pragma once
// One national flag of the language selection: hovered it lights up, pressed
// it chooses its language and closes the selection.

#include "shell/MenuItem.h"

class LanguageFlag : public MenuItem {
public:
    // flagIndex: the flag's place in the flag texture (skins 2k and 2k + 1).
    LanguageFlag(int32_t languageIndex, int32_t flagIndex);

    Vec3 getNavigationPoint(int index) override;
    void tick(double time, double dt) override;
    void render() override;

    int32_t languageIndex;
    Renderable* pHighlight;
};
