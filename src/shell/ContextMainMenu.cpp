/*
 * The main menu screen. Its constructor lays out the title, the greeting, four stacked buttons and
 * the quit button in the corner. Each tick reads and clears the buttons' click flags and opens the
 * matching screen. Screens built elsewhere are reached through a table of maker functions that
 * setScreenMaker fills; open looks a destination up there, and openScreen pushes the result onto
 * the ContextManager that parents this menu. Each time this menu becomes the top screen again, it
 * saves the user data and reports failing saves.
 */
#include "shell/ContextMainMenu.h"

#include "app/Global.h"
#include "core/Logger.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "shell/ContextCreditsMenu.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/PlayerGreeting.h"
#include "shell/ShellServices.h"
#include "shell/TitleLogo.h"
#include "text/Language.h"

namespace {

// One maker per Destination, null until installed; while a slot is still null, open logs a line
// instead of opening anything.
ContextMainMenu::ScreenMaker screenMakers[ContextMainMenu::DESTINATION_COUNT] = {};

constexpr float kTitleScale = 0.75f;
constexpr float kTitleBelowTop = 80.0f;

std::u16string text(StringId id)
{
    return kiv->pLanguage->getText(id);
}

}  // namespace

void ContextMainMenu::setScreenMaker(Destination destination, ScreenMaker maker)
{
    screenMakers[destination] = maker;
}

ContextMainMenu::ContextMainMenu()
{
    bDeleteWhenClosed = true;
    bConfirmEscape = true;
    pUnderlay = shellServices().pTitleBackdrop;
    const float spacing = float(itemSpacing);
    auto* title = new TitleLogo;
    title->setScaleXY(kTitleScale);
    title->setPosition({0.0f, float(kiv->pKivGraphics->designHeight) / 2.0f - kTitleBelowTop, 0.0f});
    addChild(title);
    addMenuItem(new PlayerGreeting);
    auto button = [&](StringId caption, float y) {
        auto* item = new MenuItemButton(0.0f, y, 0.0f, text(caption), u"");
        addMenuItem(item);
        return item;
    };
    // With the default itemSpacing of 50, the buttons sit at y = -50, -100, -150 and -200,
    // registered for navigation in that order, top to bottom.
    pStartGameButton = button(STR_STARTGAME, -spacing);
    pHallOfFameButton = button(STR_HIGHSCORES, -2.0f * spacing);
    pOptionsButton = button(STR_OPTIONSDOTS, -3.0f * spacing);
    pCreditsButton = button(STR_CREDITS, -4.0f * spacing);
    // x is 80 in from -edgeX, which is half of the 160 frame width set next.
    auto* quit = new MenuItemBackButton(80.0f - float(edgeX), -float(edgeY), 0.0f, text(STR_QUIT), u"");
    quit->setFrameWidth(160);
    addMenuItem(quit);
}

void ContextMainMenu::openSoloGame() {}

void ContextMainMenu::onActivate(bool first)
{
    ContextMenu::onActivate(first);
    Global::saveUserData();
    Global::active()->tellOfFailingSaves();
}

void ContextMainMenu::onClose(bool closed)
{
    ContextMenu::onClose(closed);
}

void ContextMainMenu::openScreen(Context* screen)
{
    // A screen is shown only when this menu sits in a ContextManager; otherwise nothing takes
    // ownership of it, so it is deleted here.
    if (auto* stack = dynamic_cast<ContextManager*>(getParent()))
        stack->appendChild(screen);
    else
        delete screen;
}

void ContextMainMenu::open(Destination destination)
{
    if (ScreenMaker maker = screenMakers[destination])
        openScreen(maker());
    else
        Logger::logFrom(u"ContextMainMenu::open", formatString(u"Screen %d is not in this build.", int32_t(destination)));
}

void ContextMainMenu::tickContents(double now, double step)
{
    ContextMenu::tickContents(now, step);
    // Reads a click and clears it, so that each click opens its screen only once.
    auto taken = [](MenuItemButton* button) {
        const bool bClicked = button->bClicked;
        button->bClicked = false;
        return bClicked;
    };
    if (taken(pStartGameButton))
        openSoloGame();
    if (taken(pOptionsButton))
        open(OPTIONS);
    if (taken(pHallOfFameButton))
        open(HALL_OF_FAME);
    if (taken(pCreditsButton))
        openScreen(new ContextCreditsMenu);
}
