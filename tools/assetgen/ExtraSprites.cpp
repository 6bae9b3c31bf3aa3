/*
 * Lists the extra pictures the asset generator draws. Each SpriteRecipe pairs an output file, a
 * description that opens with the name the loader registers in brackets, a drawing function from
 * namespace extra, and the sheet's width and height. The drawing function adds its own frames to
 * the sheet it is given, so each size here has to match what that function lays out. The twelve
 * theme textures share one size built from the header's frame constants. The holiday logo, the
 * energy pull and the scooter each have fixed sizes of their own.
 */
#include "ExtraSprites.h"
#include "Recipes.h"

// The loader registers these in its last texture step, each with its frames
// under the name in brackets. The theme textures are never applied by any
// screen, but the themes look them up by name; a scooter or an energy pull
// can be spawned by a peer, so their pictures must exist.
std::vector<SpriteRecipe> extraSprites()
{
    // A theme sheet is one frame wide, so it is 64 pixels across.
    constexpr int themeWidth = extra::kThemeFrameWidth;
    // The three frames stack top to bottom, so the sheet is 3 x 32 = 96 pixels tall. themeFrames
    // adds frame k at y = k * 32, which puts the last frame at y = 64 to 96.
    constexpr int themeHeight = extra::kThemeFrameHeight * extra::kThemeFrames;
    // The sizes must hold the frames each drawing adds. The scooter's 256 x 256 sheet holds
    // exactly 16 frames of 64 x 64, as a 4 x 4 grid. The energy pull adds a single frame covering
    // the whole sheet, whatever its size. Worked heading for the scooter: s = 2 pi / 17 is about
    // 0.3696, and h = 6.2 gives h / s of about 16.78. That truncates to 16, and 16 mod 16 = 0, so
    // the last sector also shows frame 0.
    return {
        {"gfx/gui/invisible.tga",
         "[gui-invisible] theme style 1 of both themes: three empty frames, so the item shows no frame at all",
         extra::drawInvisible, themeWidth, themeHeight},
        {"gfx/gui/standard/generic.tga",
         "[gui-standard-generic] standard theme style 2, a plain glass panel with a light rim, nine-sliced with "
         "5-pixel corners: 0 normal, 1 hover light over it, 2 pressed",
         extra::drawStandardGeneric, themeWidth, themeHeight},
        {"gfx/gui/standard/thickframe.tga",
         "[gui-standard-thickframe] standard theme style 3, a raised 5-pixel bevelled frame around a dim inside: 0 "
         "normal, 1 hover light, 2 pressed (bevel turned in)",
         extra::drawStandardThickFrame, themeWidth, themeHeight},
        {"gfx/gui/standard/thinframe.tga",
         "[gui-standard-thinframe] standard theme style 4, a one-pixel rim around a faint inside: 0 normal, 1 "
         "hover glow, 2 pressed (white rim)",
         extra::drawStandardThinFrame, themeWidth, themeHeight},
        {"gfx/gui/standard/groove.tga",
         "[gui-standard-groove] standard theme style 5, a groove cut around an empty inside: 0 normal, 1 hover "
         "light, 2 pressed (ridge instead of groove)",
         extra::drawStandardGroove, themeWidth, themeHeight},
        {"gfx/gui/standard/panel-bevelinner.tga",
         "[gui-standard-panel-bevelinner] standard theme style 6, a sunken dark panel: 0 normal, 1 hover light, 2 "
         "pressed (deeper)",
         extra::drawStandardPanelBevelInner, themeWidth, themeHeight},
        {"gfx/gui/standard/editbox.tga",
         "[gui-standard-editbox] standard theme style 7, a sunken text field with a rim: 0 normal, 1 hover light, "
         "2 focused (white rim)",
         extra::drawStandardEditBox, themeWidth, themeHeight},
        {"gfx/gui/standard/button.tga",
         "[gui-standard-button] standard theme style 8, a raised button inside a groove: 0 normal, 1 hover light, "
         "2 pressed in",
         extra::drawStandardButton, themeWidth, themeHeight},
        {"gfx/gui/standard/button-nogroove.tga",
         "[gui-standard-button-nogroove] standard theme style 9, the raised button without its groove: 0 normal, "
         "1 hover light, 2 pressed in",
         extra::drawStandardButtonNoGroove, themeWidth, themeHeight},
        {"gfx/gui/standard/tab.tga",
         "[gui-standard-tab] standard theme style 10, a tab with round top corners, open at the bottom (margins 10 "
         "and 5): 0 normal, 1 hover light, 2 pressed",
         extra::drawStandardTab, themeWidth, themeHeight},
        {"gfx/gui/standard/tab-selected.tga",
         "[gui-standard-tab-selected] standard theme style 11, the selected tab, brighter, with a white rim: 0 "
         "normal, 1 hover light, 2 pressed",
         extra::drawStandardTabSelected, themeWidth, themeHeight},
        {"gfx/gui/minimal/generic.tga",
         "[gui-minimal-generic] minimal theme styles 2 to 11, a thin rim around a faint inside, nine-sliced with "
         "3-pixel corners: 0 normal, 1 hover light, 2 pressed",
         extra::drawMinimalGeneric, themeWidth, themeHeight},
        {"gfx/logo-holiday.tga",
         "[logoHoliday] the title logo of the holiday edition, shown instead of the upper line of the normal "
         "logo: 0 the red and gold glow behind the title (part B), 1 the title \"PELLORINE\" with snow on its "
         "letters, a red cap and a holly sprig (part A); frames the size of the normal logo's",
         extra::drawLogoHoliday, 640, 256},
        {"gfx/energypull2.tga",
         "[energyPull2] the energy pull's strip, bent by the game along its orbit round the ship (u along the "
         "orbit): a green-cyan energy band, its bright head at the right (the end that leads) (frame 0)",
         extra::drawEnergyPull2, 128, 32},
        {"gfx/scooter.tga",
         "[scooter] a little space scooter with its rider, drawn from the side in 16 headings (the game picks "
         "frame trunc(h / s) mod 16, s = 2 pi / 17): frame 0 faces straight right, frame k >= 1 faces "
         "(k + 0.5) s counter-clockwise from the right; mirrored when flying left so the rider stays upright; "
         "its smoke jet at the back",
         extra::drawScooter, 256, 256},
    };
}
