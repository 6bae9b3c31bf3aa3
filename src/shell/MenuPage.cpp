/*
 * Helpers a page calls while it is built. Positions are taken from the page's edgeX and edgeY.
 * open pushes a further screen onto the stack that holds the page.
 */
#include "shell/MenuPage.h"

#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "shell/ContextMenu.h"
#include "shell/MenuItemBackButton.h"
#include "shell/ShellServices.h"
#include "text/Language.h"

#include <string>

namespace MenuPage {

void prepare(ContextMenu& page)
{
    page.bDeleteWhenClosed = true;
    page.pUnderlay = shellServices().pTitleBackdrop;
}

void addTitle(ContextMenu& page, StringId title)
{
    auto* label = new TextLabel({0.0f, float(page.edgeY), 0.0f}, text(title), font(u"fontLarge"), 0xFFFFFFFF);
    label->flags |= TextAlignment::VCENTER;
    page.addChild(label);
}

MenuItemBackButton* addBackButton(ContextMenu& page, StringId caption)
{
    // With edgeX 400 and edgeY 300 the button stands at (-320, -300).
    auto* back = new MenuItemBackButton(80.0f - float(page.edgeX), -float(page.edgeY), 0.0f, text(caption), u"");
    back->setFrameWidth(kBackButtonWidth);
    page.addMenuItem(back);
    return back;
}

void open(ContextMenu& page, Context* screen)
{
    // The screen is marked unfinished before it is appended. When the page has no stack as parent,
    // the screen is deleted instead, so the caller must not use it after this call.
    screen->bFinished = false;
    if (auto* stack = dynamic_cast<Context*>(page.getParent()))
        stack->appendChild(screen);
    else
        delete screen;
}

FontQuad* font(const char16_t* name)
{
    // Fonts come from the active resource manager, which must exist when this is called.
    return static_cast<FontQuad*>(ResourceManager::active()->find(true, name));
}

std::u16string text(StringId id)
{
    const Language* language = Language::active();
    return language ? std::u16string(language->getText(id)) : std::u16string();
}

}  // namespace MenuPage
