#include "flow/GameFlowServices.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"

GameFlowServices& gameFlowServices()
{
    static GameFlowServices services;
    return services;
}

ProfileData* GameFlowServices::currentProfile() const
{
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
    services.closeScreenWipe = [stack] {
        if (stack && stack->pFadingOverlay)
            stack->pFadingOverlay->wipeTarget = 1.0f;
    };
}

void GameFlowServices::disconnectFromGame()
{
    GameFlowServices& services = gameFlowServices();
    services.pConfiguration = nullptr;
    services.pProfiles = nullptr;
    services.pLastHighScoreRank = nullptr;
    services.saveUserData = nullptr;
    services.closeScreenWipe = nullptr;
}
