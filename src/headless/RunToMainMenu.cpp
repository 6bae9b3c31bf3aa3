#include "headless/RunToMainMenu.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "engine/ContextManager.h"
#include "shell/ContextMainMenu.h"

#include <cstring>

namespace {

// A start-up that has not reached the main menu after this many frames
// (half a minute at 100 frames a second) has gone wrong.
constexpr int kStartupFrameLimit = 3000;

}  // namespace

bool isMainMenuOnTop()
{
    Global* global = Global::active();
    ContextManager* stack = global ? global->rootScreen() : nullptr;
    return stack && dynamic_cast<ContextMainMenu*>(stack->topScreen());
}

std::string runToMainMenu(const std::function<bool()>& frame, const char* playerName,
                          const std::function<void()>& afterEachFrame)
{
    for (int frames = 0; frames < kStartupFrameLimit; ++frames) {
        if (isMainMenuOnTop())
            return "";
        if (!frame())
            return "the program asked to close during start-up";
        if (afterEachFrame)
            afterEachFrame();
        Global* global = Global::active();
        if (!global)
            continue;
        // A returning player: the main menu asks for no name.
        char* name = global->profiles.currentProfile().name;
        if (std::strcmp(name, playerName) != 0)
            std::strncpy(name, playerName, sizeof global->profiles.currentProfile().name - 1);
        if (global->pMenuOverlay && !isMainMenuOnTop())
            if (Context* top = global->rootScreen()->topScreen())
                top->bFinished = true;
    }
    return isMainMenuOnTop() ? "" : "the main menu never came to the top";
}
