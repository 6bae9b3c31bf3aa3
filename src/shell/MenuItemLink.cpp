/*
 * Handles the link button's click in one of two ways. With no desktop opener, it logs the link and
 * shows it in a pop-up. Otherwise it stores the link for after shutdown and asks the screen
 * manager to quit.
 */
#include "shell/MenuItemLink.h"

#include "core/FormatString.h"
#include "core/Logger.h"
#include "engine/ContextManager.h"
#include "platform/Process.h"
#include "shell/ContextPopup.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

void MenuItemLink::onClick()
{
    MenuItemButton::onClick();
    if (!Process::hasDesktopOpener()) {
        KIV_LOG(u"No program opens pages on this computer: the game stays open and names '%s'.", link);
        tellPlayer(MenuPage::text(STR_HELPNOOPENER_TITLE), formatString(MenuPage::text(STR_HELPNOOPENER_TEXT), link));
        return;
    }
    // With no exit-link slot in the shell services the game still quits, only without a page to
    // open.
    if (std::u16string* exitLink = shellServices().pExitLink)
        *exitLink = link;
    if (auto* stack = dynamic_cast<ContextManager*>(screenStack()))
        stack->bQuit = true;
}

void MenuItemLink::tellPlayer(const std::u16string& title, const std::u16string& body)
{
    Context* stack = screenStack();
    // With no screen stack the player is told nothing; the log line is all that remains.
    if (!stack)
        return;
    auto* popup = new ContextPopup;
    popup->title = title;
    popup->body = body;
    popup->build();
    stack->appendChild(popup);
}
