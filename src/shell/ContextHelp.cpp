#include "shell/ContextHelp.h"

#include "core/DataFolder.h"
#include "shell/MenuItemLink.h"
#include "shell/MenuPage.h"
#include "shell/WebService.h"

std::u16string ContextHelp::documentationFile(std::u16string_view isoCode)
{
    return u"readme-" + std::u16string(isoCode) + u".htm";
}

ContextHelp::ContextHelp()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_HELPTITLE);
    pDocumentationLink = new MenuItemLink(0.0f, float(itemSpacing), 0.0f, MenuPage::text(STR_DOCUMENTATION),
                                          MenuPage::text(STR_DOCUMENTATIONHINT));
    // The page of the player's language, found whatever the working folder.
    pDocumentationLink->link = getProgramFolder() + documentationFile(MenuPage::text(STR_LANGUAGEISOCODE));
    addMenuItem(pDocumentationLink);
    pOnlineHelpLink =
        new MenuItemLink(0.0f, 0.0f, 0.0f, MenuPage::text(STR_ONLINEHELP), MenuPage::text(STR_ONLINEHELPHINT));
    pOnlineHelpLink->link = WebService::onlineHelpAddress();
    addMenuItem(pOnlineHelpLink);
    MenuPage::addBackButton(*this);
}
