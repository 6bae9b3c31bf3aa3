#include "shell/GameShellScreens.h"

#include "app/Global.h"
#include "app/MyGlobal.h"
#include "engine/ContextManager.h"
#include "engine/Kiv.h"
#include "flow/GameFlowServices.h"
#include "media/ProgressBar.h"
#include "net/NetRole.h"
#include "shell/ContextChatInput.h"
#include "shell/ContextCredits.h"
#include "shell/ContextNetManager.h"
#include "shell/ContextPauseMenu.h"
#include "shell/ContextHighScores.h"
#include "shell/ContextLanguageSelect.h"
#include "shell/ContextMainMenu.h"
#include "shell/ContextOptions.h"
#include "shell/ContextPopup.h"
#include "shell/OverlayStack.h"
#include "shell/ContextSoloGame.h"
#include "shell/ContextTitleBackdrop.h"
#include "shell/GUIthemeMinimal.h"
#include "shell/GUIthemeStandard.h"
#include "shell/MyContextMainMenu.h"
#include "shell/ScreenStackSettings.h"
#include "shell/ShellServices.h"
#include "shell/StartupScreens.h"
#include "shell/TitleLogo.h"
#include "shell/WebService.h"
#include "world/ChatLine.h"
#include "world/WorldOverlay.h"
#include "world/WorldProfile.h"

namespace {

// The progress bar's frames: empty behind, full for the fill.
constexpr int32_t kEmptyFrame = 0;
constexpr int32_t kFullFrame = 1;

GameShellScreens installedScreens;

// A game of that type: the network manager, made the current one, on top of
// the screen stack.
void startGame(int32_t gameType, bool bFriendsGame, bool bDoNotMatch)
{
    Global* global = Global::active();
    // The world finds the saved games of this player's profile; the manager
    // starts a local game's server, which reads them, as it is made.
    WorldProfile::setCurrent(&global->profiles.currentProfile());
    auto* manager = new ContextNetManager(gameType, bFriendsGame, bDoNotMatch);
    manager->bFinished = false;
    if (auto* game = dynamic_cast<MyGlobal*>(global))
        game->pNetManager = manager;
    global->pContextManager->appendChild(manager);
}

}  // namespace

GameShellScreens::GameShellScreens()
{
    install(this);
}

GameShellScreens::~GameShellScreens()
{
    if (installed() == this)
        install(nullptr);
}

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

// The pages reach the game-wide settings through the shell's services, and
// the main menu opens the pages of the shell.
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
    OverlayStack::installAsTheStoryOverlay();
    WorldOverlay::setPauseMenuMaker([] { return static_cast<KivBase*>(new ContextPauseMenu); });
    ChatLine::setMaker([] { return static_cast<ChatLine*>(new ContextChatInput); });
    ContextMainMenu::setScreenMaker(ContextMainMenu::SOLO_GAME, [] { return static_cast<Context*>(new ContextSoloGame); });
    ContextMainMenu::setScreenMaker(ContextMainMenu::OPTIONS, [] { return static_cast<Context*>(new ContextOptions); });
    ContextMainMenu::setScreenMaker(ContextMainMenu::HALL_OF_FAME,
                                    [] { return static_cast<Context*>(new ContextHighScores); });
}

void GameShellScreens::disconnectFromTheGame()
{
    shellServices() = ShellServices{};
    GameFlowServices::disconnectFromGame();
    // Neither the stories nor the pause menu and chat line of the game's
    // worlds outlive it, nor the profile whose saves a game started from the
    // menus reads.
    WorldProfile::setCurrent(nullptr);
    OverlayStack::uninstallAsTheStoryOverlay();
    WorldOverlay::setPauseMenuMaker(nullptr);
    ChatLine::setMaker(nullptr);
    // The pages the main menu opens stand on the settings just let go of: a
    // menu made before the next game-wide object connects anew opens none.
    for (int destination = 0; destination < ContextMainMenu::DESTINATION_COUNT; ++destination)
        ContextMainMenu::setScreenMaker(ContextMainMenu::Destination(destination), nullptr);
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
