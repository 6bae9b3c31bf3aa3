/*
 * Builds a sensitivity selector with five levels, 0 to 4, bound to the configuration. Below it
 * come two fixed rows: the in-game menu row shows the input's name for Escape, and the emergency
 * row shows the key combination from the text tables. All rows share the 192-unit width.
 */
#include "shell/ContextKeyboardOptions.h"

#include "app/GameConfiguration.h"
#include "media/KivInput.h"
#include "media/TextLabel.h"
#include "shell/ButtonFrame.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

constexpr int32_t kItemWidth = 192;

// A row that is only shown: a disabled item (its disabled hint on hover),
// not reachable by the keys, with the fixed key over it.
void addFixedRow(ContextMenu& page, float y, StringId caption, StringId disabledHint, std::u16string key)
{
    // The row is added with addChild rather than addMenuItem, so it never becomes an item of the
    // menu.
    auto* row = new MenuItem(0.0f, y, 0.0f, MenuPage::text(caption), u"");
    row->bDisabled = true;
    row->disabledHint = MenuPage::text(disabledHint);
    row->captionLocation = captionNear;
    row->setFrameWidth(kItemWidth);
    page.addChild(row);
    // The label takes the row's own position, so the key text is drawn over that row.
    auto* label = new TextLabel(row->position, std::move(key), MenuPage::font(u"fontMedium"), ButtonFrame::kTitleColour);
    label->flags = 20;
    label->bShadow = false;
    page.addChild(label);
}

}  // namespace

ContextKeyboardOptions::ContextKeyboardOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_DEVICE_KEYBOARD);
    GameConfiguration* c = shellServices().pConfiguration;
    const float s = float(itemSpacing);
    auto* sensitivity = new MenuItemTextSelector(0.0f, s, 0.0f, c ? &c->keySensitivity : nullptr, 0, 4,
                                                 STR_ENUMSENSITIVITY0, MenuPage::text(STR_SENSITIVITY),
                                                 MenuPage::text(STR_SENSITIVITYHINT));
    sensitivity->captionLocation = captionNear;
    sensitivity->setFrameWidth(kItemWidth);
    addMenuItem(sensitivity);
    const KivInput* input = KivInput::active();
    // With no input device the key name is empty.
    addFixedRow(*this, -s, STR_CONTROLSINGAMEMENU, STR_CONTROLSINGAMEMENUHINT,
                input ? input->keyNames[KivInput::kKeyEscape] : std::u16string());
    addFixedRow(*this, -2.0f * s, STR_CONTROLSEMERGENCY, STR_CONTROLSEMERGENCYHINT,
                MenuPage::text(STR_CONTROLSEMERGENCYCOMBO));
    MenuPage::addBackButton(*this);
}
