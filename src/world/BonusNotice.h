#pragma once
// A bonus announced at the edge of the screen: a plate with the bonus's name
// and its points, sliding in from its side over half a second. The HUD
// places, ticks and removes it.

#include "media/Renderable.h"

#include <cstdint>
#include <string>

class FontQuad;

class BonusNotice : public Renderable {
public:
    // side -1 slides in from the left, +1 from the right (mirrored).
    BonusNotice(uint32_t colour, int32_t fromSide, std::u16string bonusTitle, std::u16string points);

    void tick(double time, double dt) override;
    // The plate, then its two texts.
    void render() override;

    Vec3 homePosition;
    int32_t side;
    std::u16string title;
    std::u16string pointsText;
    FontQuad* font;
};
