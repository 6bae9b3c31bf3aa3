#pragma once
// What the option, career and network screens need of the game-wide state:
// the settings, the profiles, the title backdrop the pages stand on and the
// game-wide operations that apply settings. The game-wide object fills it in
// at start-up and empties it when it goes; the shell's tests fill it with
// their own. Until it is filled every pointer is null and every operation
// does nothing, so a screen built without the game still stands.

#include <cstdint>
#include <functional>
#include <string>

class Context;
class GameConfiguration;
class ProfileManager;

struct ShellServices {
    GameConfiguration* pConfiguration = nullptr;
    ProfileManager* pProfiles = nullptr;
    // Ticked and drawn behind every page; null for none.
    Context* pTitleBackdrop = nullptr;
    // The hall-of-fame row shown as new, -1 for none.
    int32_t* pNewHighScoreIndex = nullptr;
    // Opened once the program has ended; empty for none.
    std::u16string* pExitLink = nullptr;
    // Hands the settings to the engine: frame rate, audio, display. A
    // negative size keeps the configured one.
    std::function<void(int32_t width, int32_t height)> applyConfiguration;
    // Starts a game: the network manager of that game type (NetRole's game
    // types) with the two flags, made the current one and put on top of the
    // screen stack.
    std::function<void(int32_t gameType, bool bFriendsGame, bool bDoNotMatch)> startGame;

    void apply(int32_t width = -1, int32_t height = -1) const
    {
        if (applyConfiguration)
            applyConfiguration(width, height);
    }
};

ShellServices& shellServices();
