/*
 * Pushes the start-up screens onto the stack: the title sequence first, then the channel logo,
 * then any splash images found. The screen pushed last plays first.
 */
#include "shell/StartupScreens.h"

#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/FadingRenderable.h"
#include "media/Texture.h"
#include "shell/ContextChannelLogo.h"
#include "shell/ContextTitleSequence.h"
#include "shell/ShellServices.h"

void StartupScreens::stackOn(ContextManager& stack)
{
    auto* title = new ContextTitleSequence;
    title->pUnderlay = shellServices().pTitleBackdrop;
    stack.appendChild(title);
    stack.appendChild(new ContextChannelLogo);
    // Counting down pushes splash 1 last, which puts it on top; a missing number is skipped and
    // the loop goes on.
    for (int number = kMostSplashes; number >= 1; --number)
        if (Context* splash = makeSplash(number))
            stack.appendChild(splash);
}

Context* StartupScreens::makeSplash(int number)
{
    auto* image =
        static_cast<Texture*>(ResourceManager::active()->find(false, formatString(u"splashLogo%d", number)));
    // An image with no skins counts as missing too.
    if (!image || image->skins.empty())
        return nullptr;
    auto* splash = new Context;
    splash->bDeleteWhenClosed = true;
    splash->bSkippable = true;
    splash->bShowMousePointer = false;
    splash->timeLimit = kSplashShownFor;
    splash->clearColor = 0xFF000000;
    auto* picture = new FadingRenderable;
    picture->setSkin(image->skins.front());
    // The picture's two seconds fit within the screen's three-second limit.
    picture->lifetime = 2.0;
    picture->fadeIn = 0.25;
    picture->fadeOut = 0.5;
    splash->addChild(picture);
    return splash;
}
