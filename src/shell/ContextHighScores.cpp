/*
 * rowAt turns one configuration entry into text and a colour. renderContents draws three columns
 * for every row after the base drawing. tickContents recomputes the blinking colour and opens the
 * options page.
 */
#include "shell/ContextHighScores.h"

#include "app/GameConfiguration.h"
#include "app/Global.h"
#include "core/FormatString.h"
#include "media/FontQuad.h"
#include "media/TextAlignment.h"
#include "shell/ContextHighScoreOptions.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <cmath>

namespace {

// A game that reached past the last wave was won.
constexpr int32_t kWonWave = 121;
constexpr float kScoresTopRowY = 150.0f;
constexpr float kScoresRowSpacing = 30.0f;

}  // namespace

ContextHighScores::ContextHighScores()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_HIGHSCORES);
    pOptionsButton = new MenuItemButton(float(edgeX) - 128.0f, -float(edgeY), 0.0f,
                                        MenuPage::text(STR_HIGHSCOREOPTIONSDOTS), u"");
    addMenuItem(pOptionsButton);
    MenuPage::addBackButton(*this, STR_OK);
}

void ContextHighScores::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // b swings between 0 and 1 with the page's own time. The colour runs from 0xFF80FF00 at b = 0
    // to 0xFFC0FF80 at b = 1, with green always full.
    const double b = 0.5 + 0.5 * std::sin(16.0 * this->time);
    highlightColour = 0xFF00FF00 | (uint32_t(128.0 + 64.0 * b) << 16) | uint32_t(128.0 * b);
    if (pOptionsButton->bClicked) {
        pOptionsButton->bClicked = false;
        MenuPage::open(*this, new ContextHighScoreOptions);
    }
}

ContextHighScores::Row ContextHighScores::rowAt(int index) const
{
    const ShellServices& services = shellServices();
    // With no configuration or an index out of range, the row is "..." with empty wave and score,
    // in white.
    Row row{u"...", u"", u"", 0xFFFFFFFF};
    if (!services.pConfiguration || index < 0 || index >= GameConfiguration::kHighScoreCount)
        return row;
    const HIGHSCOREENTRY& entry = services.pConfiguration->highScores[index];
    const std::u16string name = entry.getName();
    if (!name.empty())
        row.name = name;
    // A wave of 121 shows the won text instead of a number.
    row.wave = entry.wave == kWonWave ? MenuPage::text(STR_HIGHSCOREWON) : formatString(u"%d", entry.wave);
    row.score = Global::formatGroupedNumber(entry.score);
    // Only the row equal to the new-score index blinks; -1 matches none.
    if (services.pNewHighScoreIndex && *services.pNewHighScoreIndex == index)
        row.colour = highlightColour;
    return row;
}

void ContextHighScores::renderContents()
{
    ContextMenu::renderContents();
    FontQuad* font = MenuPage::font(u"fontMedium");
    for (int i = 0; i < GameConfiguration::kHighScoreCount; ++i) {
        const Row row = rowAt(i);
        const float y = kScoresTopRowY - kScoresRowSpacing * float(i);
        // x is mirrored by layoutDirectionF for right-to-left layouts. Row 0 is at y 150 and row 9
        // at -120.
        font->drawText({-250.0f * layoutDirectionF, y, 0.0f}, row.colour, alignNear | TextAlignment::SYSTEM_FONT,
                       row.name);
        font->drawText({100.0f * layoutDirectionF, y, 0.0f}, row.colour, TextAlignment::RIGHT, row.wave);
        font->drawText({250.0f * layoutDirectionF, y, 0.0f}, row.colour, TextAlignment::RIGHT, row.score);
    }
}
