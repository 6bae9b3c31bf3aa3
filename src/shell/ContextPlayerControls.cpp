/*
 * Builds one player's controls page. Six key-binding rows write straight into that player's
 * configuration entries, and for player 0 two mouse-button selectors stand beside the fire and
 * missile rows.
 */
#include "shell/ContextPlayerControls.h"

#include "app/GameConfiguration.h"
#include "shell/MenuItemKeyBinding.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

constexpr int32_t kControlsItemWidth = 192;

// Top to bottom: caption and control (0 left, 1 right, 2 up, 3 down, 4 fire, 5 missile).
struct Row {
    StringId caption;
    int control;
};
// Screen order runs up, down, left, right, fire, missile, so the rows map to controls 2, 3, 0, 1,
// 4 and 5.
constexpr Row kRows[] = {{STR_CONTROLSUP, 2},    {STR_CONTROLSDOWN, 3}, {STR_CONTROLSLEFT, 0},
                         {STR_CONTROLSRIGHT, 1}, {STR_CONTROLSFIRE, 4}, {STR_CONTROLSALTFIRE, 5}};

}  // namespace

ContextPlayerControls::ContextPlayerControls(int player)
{
    MenuPage::prepare(*this);
    // Any player other than 0 gets the STR_CONTROLS2 title.
    MenuPage::addTitle(*this, player == 0 ? STR_CONTROLS0 : STR_CONTROLS2);
    GameConfiguration* c = shellServices().pConfiguration;
    const float s = float(itemSpacing);
    float y = 2.0f * s;
    for (const Row& row : kRows) {
        // Without a configuration each row is given a null binding.
        auto* item = new MenuItemKeyBinding(0.0f, y, 0.0f, c ? &c->keyBinding(player, row.control) : nullptr,
                                            MenuPage::text(row.caption), u"");
        item->setFrameWidth(kControlsItemWidth);
        addMenuItem(item);
        y -= s;
    }
    if (player == 0) {
        // Rows start at 2s and step down by s, so fire is at -2s and missile at -3s. Each selector
        // takes that y at x 192, just right of its row.
        int32_t* buttons[] = {c ? &c->fireMouseButton : nullptr, c ? &c->missileMouseButton : nullptr};
        for (int i = 0; i < 2; ++i) {
            auto* selector = new MenuItemTextSelector(float(kControlsItemWidth), -(2.0f + float(i)) * s, 0.0f, buttons[i], 0,
                                                      2, STR_ENUMCONTROLSMOUSEBUTTON0, u"",
                                                      MenuPage::text(STR_CONTROLSMOUSEBUTTONSHINT));
            selector->setFrameWidth(kControlsItemWidth);
            addMenuItem(selector);
        }
    }
    MenuPage::addBackButton(*this);
}
