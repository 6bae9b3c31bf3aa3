/*
 * Builds the options page's buttons. On each tick, each click taken opens its settings page, the
 * help or the network wizard on top of this page. The language button instead clears the default
 * language and sets the engine's restart flag.
 */
#include "shell/ContextOptions.h"

#include "engine/Kiv.h"
#include "engine/WMhooks.h"
#include "shell/ContextControlOptions.h"
#include "shell/ContextGameplayOptions.h"
#include "shell/ContextGraphicsOptions.h"
#include "shell/ContextHelp.h"
#include "shell/ContextNetworkWizard1.h"
#include "shell/ContextSoundOptions.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"

namespace {

// Takes the click: true once per click.
bool takeOptionsClick(MenuItemButton* button)
{
    // A null button, as pLanguageButton is when the language cannot change, counts as never
    // clicked.
    if (!button || !button->bClicked)
        return false;
    button->bClicked = false;
    return true;
}

}  // namespace

ContextOptions::ContextOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_OPTIONS);
    // The column runs by itemSpacing from two rows above the centre to two below, with the
    // language button a third row below.
    const float s = float(itemSpacing);
    auto button = [&](StringId caption, float y) {
        auto* item = new MenuItemButton(0.0f, y, 0.0f, MenuPage::text(caption), u"");
        addMenuItem(item);
        return item;
    };
    pGameplayButton = button(STR_GAMEPLAY, 2.0f * s);
    pControlsButton = button(STR_CONTROLS, s);
    pGraphicsButton = button(STR_GRAPHICS, 0.0f);
    pSoundButton = button(STR_SOUND, -s);
    pHelpButton = button(STR_HELP, -2.0f * s);
    if (kiv && kiv->singleLanguage < 0)
        pLanguageButton = button(STR_CHANGELANGUAGE, -3.0f * s);
    // The wizard's button stands 128 units in from the right edge on the bottom edge, away from
    // the column.
    pNetworkWizardButton =
        new MenuItemButton(float(edgeX) - 128.0f, -float(edgeY), 0.0f, MenuPage::text(STR_NETWORKWIZARD), u"");
    addMenuItem(pNetworkWizardButton);
    MenuPage::addBackButton(*this);
}

void ContextOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // Every button is checked on every tick, so two clicks taken in the same tick each open their
    // page.
    if (takeOptionsClick(pGameplayButton))
        MenuPage::open(*this, new ContextGameplayOptions);
    if (takeOptionsClick(pControlsButton))
        MenuPage::open(*this, new ContextControlOptions);
    if (takeOptionsClick(pGraphicsButton))
        MenuPage::open(*this, new ContextGraphicsOptions);
    if (takeOptionsClick(pSoundButton))
        MenuPage::open(*this, new ContextSoundOptions);
    if (takeOptionsClick(pNetworkWizardButton))
        MenuPage::open(*this, new ContextNetworkWizard1);
    if (takeOptionsClick(pHelpButton))
        MenuPage::open(*this, new ContextHelp);
    if (takeOptionsClick(pLanguageButton)) {
        // Without kiv only the restart is asked for, and the default language is left as it was.
        if (kiv)
            kiv->defaultLanguage = -1;
        WMhooks::bRestartRequested = true;
    }
}
