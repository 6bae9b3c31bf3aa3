/*
 * The concrete game-wide object: it opens the shell's main menu and builds itself before running
 * the pre-loader phase.
 */
#include "app/MyGlobal.h"

#include "app/ShellScreens.h"
#include "core/KivBase.h"
#include "engine/ContextManager.h"
#include "media/Context.h"

MyGlobal::~MyGlobal()
{
    delete pNetManager;
}

void MyGlobal::openMainMenu()
{
    ShellScreens* screens = ShellScreens::installed();
    // With no shell screens or no main menu, the screen stack is left as it was.
    if (!screens)
        return;
    Context* menu = screens->makeMainMenu();
    if (!menu)
        return;
    pContextManager->appendChild(menu);
}

std::unique_ptr<GameWideObject> MyGlobal::make()
{
    auto global = std::make_unique<MyGlobal>();
    initPreLoader();
    return global;
}
