#pragma once
// A number chosen between two arrows inside the item's frame: a press near
// the left arrow steps down, near the right arrow up (the other way round in
// a language read right to left), and the value stays within its range. A
// press anywhere on the item clicks it, so the owner learns of every press.
// The keyboard reaches each arrow through its own navigation point.

#include "shell/MenuItem.h"

class MenuItemOptionSelector : public MenuItem {
public:
    // How far inside its end of the frame each arrow's press point and glyph stand.
    static constexpr float kArrowPressInset = 24.0f;
    static constexpr float kArrowGlyphInset = 15.0f;
    // A press this close to an arrow's point (squared) steps the value.
    static constexpr float kArrowReachSquared = 2500.0f;

    MenuItemOptionSelector(float x, float y, float z, int32_t* value, int32_t minValue, int32_t maxValue,
                           int32_t step, std::u16string caption, std::u16string hint);

    // 0 the left arrow, 1 the right arrow.
    Vec3 getNavigationPoint(int index) override;
    void renderValue(const Vec3& at) override;
    void tick(double time, double dt) override;
    void render() override;

    int32_t* pValue;
    int32_t minValue;
    int32_t maxValue;
    int32_t step;

protected:
    // The value text centred on the item, with the item's shadow.
    void drawValueText(std::u16string_view text, float textScale);

private:
    void stepByArrow();
    bool isNearArrow(float localX) const;
    void renderArrows();
};
