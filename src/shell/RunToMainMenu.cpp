#include "shell/RunToMainMenu.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "engine/ContextManager.h"
#include "shell/ContextMainMenu.h"

#include <cstring>

namespace {

// A start-up that has not reached the main menu after this many frames
// (half a minute at 100 frames a second) has gone wrong.
constexpr int kStartupFrameLimit = 3000;

bool mainMenuOnTop()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->rootScreen() : nullptr;
    return stack && dynamic_cast<ContextMainMenu*>(stack->topScreen());
}

}  // namespace

std::string runToMainMenu(const std::function<bool()>& frame, const char* playerName)
{
    for (int frames = 0; frames < kStartupFrameLimit; ++frames) {
        if (mainMenuOnTop())
            return "";
        if (!frame())
            return "the program asked to close during start-up";
        Global* global = Global::active();
        if (!global)
            continue;
        // A returning player: the main menu asks for no name.
        char* name = global->profiles.currentProfile().name;
        if (std::strcmp(name, playerName) != 0)
            std::strncpy(name, playerName, sizeof global->profiles.currentProfile().name - 1);
        if (global->pMenuOverlay && !mainMenuOnTop())
            if (Context* top = global->rootScreen()->topScreen())
                top->bFinished = true;
    }
    return mainMenuOnTop() ? "" : "the main menu never came to the top";
}
