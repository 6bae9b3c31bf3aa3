#include "shell/ContextHelp.h"

#include "app/GameConfiguration.h"
#include "core/DataFolder.h"
#include "core/FileStream.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "shell/HelpPage.h"
#include "shell/MenuItemLink.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"
#include "shell/WebService.h"
#include "text/Language.h"

namespace {

// Where the page of the current language is written: the data folder, which
// the game may write (the program's folder may be read-only).
std::u16string documentationPath()
{
    return getUserDataFolder() + u"readme-" + MenuPage::text(STR_LANGUAGEISOCODE) + u".htm";
}

// Writes the page of the current language and the configured keys to path,
// replacing an old page only once the new one is whole. False, with a log
// line, when it could not.
bool writeDocumentation(const std::u16string& path)
{
    const Language* language = Language::active();
    GameConfiguration* configuration = shellServices().pConfiguration;
    if (!language || !configuration) {
        KIV_LOG(u"The documentation page '%s' was not written: no language or no settings to write it from.", path);
        return false;
    }
    const std::string page = makeHelpPage(*language, HelpKeys::boundIn(*configuration));
    if (!FileStream::writeWholeFile(path, page.data(), uint32_t(page.size()))) {
        KIV_LOG(u"The documentation page '%s' could not be written.", path);
        return false;
    }
    KIV_LOG(u"Wrote the documentation page '%s'.", path);
    return true;
}

// Leaves the game for the documentation only once its page is written; when
// it cannot be, the player is told why and stays in the game, rather than
// being sent to a page that is not there or that shows other keys.
class DocumentationLink : public MenuItemLink {
public:
    using MenuItemLink::MenuItemLink;

    void onClick() override
    {
        const std::u16string path = documentationPath();
        if (writeDocumentation(path)) {
            link = path;
            MenuItemLink::onClick();
            return;
        }
        link.clear();
        MenuItemButton::onClick();
        tellPlayer(MenuPage::text(STR_HELPPAGENOTWRITTEN_TITLE), MenuPage::text(STR_HELPPAGENOTWRITTEN_TEXT));
        KIV_LOG(u"Told the player that the documentation page could not be written.");
    }
};

}  // namespace

ContextHelp::ContextHelp()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_HELPTITLE);
    pDocumentationLink = new DocumentationLink(0.0f, float(itemSpacing), 0.0f, MenuPage::text(STR_DOCUMENTATION),
                                               MenuPage::text(STR_DOCUMENTATIONHINT));
    addMenuItem(pDocumentationLink);
    pOnlineHelpLink =
        new MenuItemLink(0.0f, 0.0f, 0.0f, MenuPage::text(STR_ONLINEHELP), MenuPage::text(STR_ONLINEHELPHINT));
    pOnlineHelpLink->link = WebService::onlineHelpAddress();
    addMenuItem(pOnlineHelpLink);
    MenuPage::addBackButton(*this);
}
