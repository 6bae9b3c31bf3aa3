/*
 * Builds the touch-screen page: three selectors bound to configuration fields, with descriptions
 * of the chosen control and firing methods under the first two. The descriptions live under one
 * holder child. updateDescriptions() empties that holder and refills it from the configuration,
 * both at construction and whenever either method selector is clicked.
 */
#include "shell/ContextTouchOptions.h"

#include "app/GameConfiguration.h"
#include "media/FontQuad.h"
#include "media/TextBlock.h"
#include "media/TextLabel.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

constexpr int32_t kDescriptionWidth = 800;

// A description whose "|" marks start new lines: a block per line, one
// line advance apart.
void addDescription(KivBase& holder, const std::u16string& text, float y)
{
    FontQuad* font = MenuPage::font(u"fontSmall");
    size_t start = 0;
    while (true) {
        // Example: "A|B" gives the blocks "A" and "B". With no bar the whole text is one block,
        // and a trailing bar adds an empty one. The last substr, with npos, takes the rest of the
        // text.
        const size_t bar = text.find(u'|', start);
        TextLabel prototype({0.0f, y, 0.0f}, text.substr(start, bar - start), font, 0xFFFFFFFF);
        prototype.flags = 5;
        prototype.bShadow = false;
        auto* block = new TextBlock(prototype, kDescriptionWidth);
        holder.addChild(block);
        if (bar == std::u16string::npos)
            break;
        // An empty piece can measure zero height, so the font height keeps the lines apart.
        y -= block->height > 0.0f ? block->height : float(font->fontHeight);
        start = bar + 1;
    }
}

}  // namespace

ContextTouchOptions::ContextTouchOptions()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_DEVICE_TOUCHSCREEN);
    pDescriptions = new KivBase;
    addChild(pDescriptions);
    GameConfiguration* c = shellServices().pConfiguration;
    // The control method ranges from 0 to 1, firing from 0 to 3 and sensitivity from 0 to 4; with
    // no configuration the selectors get null.
    pControlMethodSelector = new MenuItemTextSelector(0.0f, 125.0f, 0.0f, c ? &c->controlMethod : nullptr, 0, 1,
                                                      STR_ENUMCONTROLMETHOD0, MenuPage::text(STR_CONTROLMETHOD), u"");
    addMenuItem(pControlMethodSelector);
    pFiringMethodSelector = new MenuItemTextSelector(0.0f, 0.0f, 0.0f, c ? &c->firingMethod : nullptr, 0, 3,
                                                     STR_ENUMFIRINGMETHOD0, MenuPage::text(STR_FIRINGMETHOD), u"");
    addMenuItem(pFiringMethodSelector);
    addMenuItem(new MenuItemTextSelector(0.0f, -125.0f, 0.0f, c ? &c->touchSensitivity : nullptr, 0, 4,
                                         STR_IOS_ENUMSENSITIVITY0, MenuPage::text(STR_IOS_SENSITIVITY), u""));
    MenuPage::addBackButton(*this);
    updateDescriptions();
}

void ContextTouchOptions::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // One rebuild covers both selectors, since updateDescriptions() reads both values. Sensitivity
    // has no description, so its clicks need no rebuild.
    if (pControlMethodSelector->bClicked) {
        pControlMethodSelector->bClicked = false;
        updateDescriptions();
    } else if (pFiringMethodSelector->bClicked) {
        pFiringMethodSelector->bClicked = false;
        updateDescriptions();
    }
}

// The texts of the methods follow each other, so the chosen one is the first
// plus the value; a stored value out of range shows no description.
void ContextTouchOptions::updateDescriptions()
{
    // The old blocks are destroyed first, so each call shows only the current pair; with no
    // configuration the page shows none.
    pDescriptions->destroyChildren();
    const GameConfiguration* c = shellServices().pConfiguration;
    if (!c)
        return;
    if (c->controlMethod >= 0 && c->controlMethod <= 1)
        addDescription(*pDescriptions, MenuPage::text(StringId(STR_ENUMCONTROLMETHOD0DESC + c->controlMethod)), 95.0f);
    if (c->firingMethod >= 0 && c->firingMethod <= 3)
        addDescription(*pDescriptions, MenuPage::text(StringId(STR_ENUMFIRINGMETHOD0DESC + c->firingMethod)), -30.0f);
}
