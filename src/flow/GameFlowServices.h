#pragma once
// What a game's controller needs of the program around it: the settings and
// the hall of fame, the profiles (the current one earns the medals and holds
// the save games), how the user data is saved, where the last hall-of-fame
// row is noted, how a story overlay is opened, how the screen wipe closes,
// and how a wave's content is built. The shell fills it in from the
// game-wide object as it connects to it (connectToGame); the program's
// assembly adds the story overlays; a test or the game simulator fills it in
// with its own. Missing entries switch their part off: no settings means the
// settings' defaults.

#include <cstdint>
#include <functional>

class GameConfiguration;
class GameController;
class Global;
class KivBase;
class ProfileData;
class ProfileManager;

struct GameFlowServices {
    GameConfiguration* pConfiguration = nullptr;
    ProfileManager* pProfiles = nullptr;
    // The hall-of-fame row the last finished game filled, -1 for none.
    int32_t* pLastHighScoreRank = nullptr;
    // Writes the settings and the profiles.
    std::function<void()> saveUserData;
    // A new, unregistered overlay that plays story stack `number` once its
    // number is chosen, and the choice (a call on every machine).
    std::function<KivBase*()> makeStoryOverlay;
    std::function<void(KivBase* overlay, int32_t number)> selectStory;
    // Closes the screen wipe over the next second (on a client).
    std::function<void()> closeScreenWipe;
    // The running wave's content: a new releaser, registered and filled
    // identically on every machine (the body runs everywhere), not yet in
    // the wave layer. Null or nothing built: the wave is empty and clears.
    std::function<KivBase*(GameController& controller)> buildWave;

    ProfileData* currentProfile() const;
    // The part the game-wide object gives: its settings, profiles and
    // hall-of-fame row, the user data saves and the screen wipe of its
    // screen stack.
    static void connectToGame(Global& global);
    // Takes back what connectToGame gave from the game-wide object.
    static void disconnectFromGame();
};

GameFlowServices& gameFlowServices();
