#pragma once
// The pictures the game draws by name without the loader's lists naming
// their files: the two GUI themes' frame textures, the holiday title logo,
// the second energy pull and the scooter. The loader registers them in its
// last texture step. ExtraSprites.cpp lists them with their files and sizes;
// the drawings live in ExtraSpritesGui.cpp (the themes), ExtraSpritesLogo.cpp
// and ExtraSpritesCraft.cpp (the energy pull and the scooter).

#include "SpriteSheet.h"

namespace extra {

// Every theme texture holds three frames of kThemeFrameWidth x
// kThemeFrameHeight stacked top to bottom: 0 the item's frame, 1 the hover
// light laid over it, 2 the frame pressed or selected.
constexpr int kThemeFrameWidth = 64;
constexpr int kThemeFrameHeight = 32;
constexpr int kThemeFrames = 3;

void drawInvisible(SpriteSheet& sheet);
void drawStandardGeneric(SpriteSheet& sheet);
void drawStandardThickFrame(SpriteSheet& sheet);
void drawStandardThinFrame(SpriteSheet& sheet);
void drawStandardGroove(SpriteSheet& sheet);
void drawStandardPanelBevelInner(SpriteSheet& sheet);
void drawStandardEditBox(SpriteSheet& sheet);
void drawStandardButton(SpriteSheet& sheet);
void drawStandardButtonNoGroove(SpriteSheet& sheet);
void drawStandardTab(SpriteSheet& sheet);
void drawStandardTabSelected(SpriteSheet& sheet);
void drawMinimalGeneric(SpriteSheet& sheet);

void drawLogoHoliday(SpriteSheet& sheet);

// The scooter turns its picture to its heading: one frame per heading.
constexpr int kScooterFrames = 16;
// The heading (radians, counter-clockwise from +x with y upward) that frame
// k shows. The game shows frame trunc(h / s) mod n for heading h in [0, 2 pi),
// with s = 2 pi / (n + 1): frame k >= 1 covers [k s, (k + 1) s) and frame 0
// covers both [0, s) and the last sector, so it faces straight along +x.
double scooterHeading(int frame);
void drawScooter(SpriteSheet& sheet);
void drawEnergyPull2(SpriteSheet& sheet);

}  // namespace extra
