/*
 * Holds the one shared GameFlowServices and ties it to the game-wide Global object. connectToGame
 * points the services at Global's settings, profiles and hall-of-fame row, then installs the
 * controller maker, input controls, weapons and flare streaks. disconnectFromGame clears those
 * entries and installs null in their place; makeStoryOverlay, selectStory and buildWave are left
 * untouched by both. The two file-scope objects below are what gets installed, so they live for
 * the whole program.
 */
#include "flow/GameFlowServices.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "cutscenes/EnergyPullStreak.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "flow/GameController.h"
#include "weapons/WeaponsEquipment.h"
#include "world/FlareBig.h"
#include "world/InputControlSource.h"
#include "world/ShipEquipment.h"
#include "world/WorldController.h"

namespace {

WeaponsEquipment weaponsEquipment;
InputControlSource inputControls;

}  // namespace

GameFlowServices& gameFlowServices()
{
    // Built on first use; every caller, connect and disconnect included, shares this one object.
    static GameFlowServices services;
    return services;
}

ProfileData* GameFlowServices::currentProfile() const
{
    // Null while no profile manager is connected, e.g. before connectToGame or after
    // disconnectFromGame.
    return pProfiles ? &pProfiles->currentProfile() : nullptr;
}

void GameFlowServices::connectToGame(Global& global)
{
    GameFlowServices& services = gameFlowServices();
    services.pConfiguration = &global.configuration;
    services.pProfiles = &global.profiles;
    services.pLastHighScoreRank = &global.lastHighScoreRank;
    services.saveUserData = [] { Global::saveUserData(); };
    ContextManager* stack = global.pContextManager.get();
    // The screen stack is captured at connect time; each call checks it and its overlay, so a
    // missing overlay makes the wipe do nothing.
    services.closeScreenWipe = [stack] {
        if (stack && stack->pFadingOverlay)
            stack->pFadingOverlay->wipeTarget = 1.0f;
    };
    WorldController::setMaker(GameController::make);
    inputControls.pConfiguration = &global.configuration;
    ControlSource::install(&inputControls);
    ShipEquipment::install(&weaponsEquipment);
    EnergyPullStreak::installInBigFlares();
}

void GameFlowServices::disconnectFromGame()
{
    GameFlowServices& services = gameFlowServices();
    services.pConfiguration = nullptr;
    services.pProfiles = nullptr;
    services.pLastHighScoreRank = nullptr;
    services.saveUserData = nullptr;
    services.closeScreenWipe = nullptr;
    inputControls.pConfiguration = nullptr;
    // What the connection installed goes with the game: a world made later
    // (a tool's, a test's) gets no game controller, controls, weapons or
    // streaks of a game that has gone.
    WorldController::setMaker(nullptr);
    ControlSource::install(nullptr);
    ShipEquipment::install(nullptr);
    FlareBig::setStreakMaker(nullptr);
}
