#include "shell/GameShellScreens.h"

#include "app/Global.h"
#include "app/MyGlobal.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "flow/GameFlowServices.h"
#include "media/ProgressBar.h"
#include "shell/ContextCredits.h"
#include "shell/ContextNetManager.h"
#include "shell/ContextLanguageSelect.h"
#include "shell/ContextPopup.h"
#include "shell/ContextTitleBackdrop.h"
#include "shell/GUIthemeMinimal.h"
#include "shell/GUIthemeStandard.h"
#include "shell/MyContextMainMenu.h"
#include "shell/ScreenStackSettings.h"
#include "shell/ShellServices.h"
#include "shell/StartupScreens.h"
#include "shell/TitleLogo.h"
#include "shell/WebService.h"
#include "world/InputControlSource.h"

namespace {

// The progress bar's frames: empty behind, full for the fill.
constexpr int32_t kEmptyFrame = 0;
constexpr int32_t kFullFrame = 1;

// A game of that type: the network manager, made the current one, on top of
// the screen stack.
void startGame(int32_t gameType, bool bFriendsGame, bool bDoNotMatch)
{
    Global* global = Global::active();
    auto* manager = new ContextNetManager(gameType, bFriendsGame, bDoNotMatch);
    manager->bFinished = false;
    if (auto* game = dynamic_cast<MyGlobal*>(global))
        game->pNetManager = manager;
    global->pContextManager->appendChild(manager);
}

}  // namespace

GameShellScreens::GameShellScreens(InputControlSource& controls) : controls(controls) {}

GameShellScreens::~GameShellScreens() = default;

Renderable* GameShellScreens::makeProgressBar(Texture* texture)
{
    return new ProgressBar(texture, kEmptyFrame, kFullFrame);
}

void GameShellScreens::setProgress(Renderable* bar, float fraction)
{
    static_cast<ProgressBar*>(bar)->setFraction(fraction);
}

Context* GameShellScreens::makeLanguageSelect()
{
    return new ContextLanguageSelect;
}

void GameShellScreens::applyConfiguration(ContextManager& stack, GameConfiguration& configuration)
{
    applyConfigurationToScreenStack(stack, configuration);
}

void GameShellScreens::makeThemes()
{
    pStandardTheme = std::make_unique<GUIthemeStandard>();
    pMinimalTheme = std::make_unique<GUIthemeMinimal>();
}

void GameShellScreens::deleteThemes()
{
    pStandardTheme.reset();
    pMinimalTheme.reset();
}

Context* GameShellScreens::makeTitleBackdrop()
{
    return new ContextTitleBackdrop;
}

Context* GameShellScreens::makeMainMenu()
{
    connectScreensToTheGame();
    return new MyContextMainMenu;
}

// The pages, the game flow and the players' controls reach the game-wide
// settings through the services the assembly installed.
void GameShellScreens::connectScreensToTheGame()
{
    Global* global = Global::active();
    ShellServices& services = shellServices();
    services.pConfiguration = &global->configuration;
    services.pProfiles = &global->profiles;
    services.pNewHighScoreIndex = &global->lastHighScoreRank;
    services.pExitLink = &global->pendingLink;
    services.pTitleBackdrop = global->pTitleBackdrop.get();
    services.applyConfiguration = [](int32_t width, int32_t height) { Global::applyConfiguration(width, height); };
    services.startGame = startGame;
    if (kiv && kiv->pConfiguration)
        WebService::readSetting(*kiv->pConfiguration, Kiv::classRecord.name);
    GameFlowServices::connectToGame(*global);
    controls.pConfiguration = &global->configuration;
}

void GameShellScreens::disconnectFromTheGame()
{
    shellServices() = ShellServices{};
    GameFlowServices::disconnectFromGame();
    controls.pConfiguration = nullptr;
}

void GameShellScreens::stackStartupScreens(ContextManager& stack)
{
    StartupScreens::stackOn(stack);
}

void GameShellScreens::stackNotice(ContextManager& stack, const std::u16string& title, const std::u16string& body)
{
    auto* popup = new ContextPopup;
    popup->title = title;
    popup->body = body;
    popup->build();
    stack.appendChild(popup);
}

FadingRenderable* GameShellScreens::makeTitleLogo()
{
    return new TitleLogo;
}

Context* GameShellScreens::makeEndCredits(const std::u16string& lastLine)
{
    auto* credits = new ContextCredits;
    credits->addAllCredits();
    for (int row = 0; row < kRowsBeforeLastLine; ++row)
        credits->addCaption(u"", u"");
    credits->addLine(lastLine);
    return credits;
}
