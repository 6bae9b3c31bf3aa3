/*
 * Lays out the sound page's five items, each bound to a field of the shell's game configuration,
 * and applies the configuration again when the page closes for good.
 */
#include "shell/ContextSoundOptions.h"

#include "app/GameConfiguration.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuItemConfigCheckBox.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuItemVolumeSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

ContextSoundOptions::ContextSoundOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_SOUND);
    GameConfiguration* c = shellServices().pConfiguration;
    const float s = float(itemSpacing);
    using MenuPage::text;
    // With no configuration, every item gets a null pointer. Quality ranges from 0 to 2, named
    // from STR_ENUMSOUNDQUALITY0 on; both volumes range from 0 to kMaxVolume.
    addMenuItem(new MenuItemTextSelector(64.0f, 2.0f * s, 0.0f, c ? &c->audioQuality : nullptr, 0, 2,
                                         STR_ENUMSOUNDQUALITY0, text(STR_SOUNDQUALITY), text(STR_SOUNDQUALITYHINT)));
    addMenuItem(new MenuItemVolumeSelector(64.0f, s, 0.0f, c ? &c->soundVolume : nullptr, 0,
                                           GameConfiguration::kMaxVolume, text(STR_SOUNDVOLUME), u""));
    addMenuItem(new MenuItemVolumeSelector(64.0f, 0.0f, 0.0f, c ? &c->musicVolume : nullptr, 0,
                                           GameConfiguration::kMaxVolume, text(STR_MUSICVOLUME), u""));
    addMenuItem(new MenuItemCheckBox(-39.0f, -s, 0.0f, text(STR_INGAMEMUSIC), text(STR_INGAMEMUSICHINT),
                                     c ? &c->bInGameMusic : nullptr));
    addMenuItem(new MenuItemConfigCheckBox(-39.0f, -2.0f * s, 0.0f, text(STR_MUTEAUDIO), text(STR_MUTEAUDIOHINT),
                                           c ? &c->bMuteAudio : nullptr));
    MenuPage::addBackButton(*this);
}

void ContextSoundOptions::onClose(bool closed)
{
    // Only a final close applies the configuration; other closes reach just the base handler.
    ContextMenu::onClose(closed);
    if (closed)
        shellServices().apply();
}
