#include "shell/ContextHelp.h"

#include "shell/MenuItemLink.h"
#include "shell/MenuPage.h"
#include "shell/WebService.h"

ContextHelp::ContextHelp()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_HELPTITLE);
    pDocumentationLink = new MenuItemLink(0.0f, float(itemSpacing), 0.0f, MenuPage::text(STR_DOCUMENTATION),
                                          MenuPage::text(STR_DOCUMENTATIONHINT));
    pDocumentationLink->link = kDocumentation;
    addMenuItem(pDocumentationLink);
    pOnlineHelpLink =
        new MenuItemLink(0.0f, 0.0f, 0.0f, MenuPage::text(STR_ONLINEHELP), MenuPage::text(STR_ONLINEHELPHINT));
    pOnlineHelpLink->link = WebService::onlineHelpAddress();
    addMenuItem(pOnlineHelpLink);
    MenuPage::addBackButton(*this);
}
