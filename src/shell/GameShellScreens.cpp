#include "shell/GameShellScreens.h"

#include "shell/ContextLanguageSelect.h"
#include "shell/GUIthemeMinimal.h"
#include "shell/MyContextMainMenu.h"
#include "shell/GUIthemeStandard.h"
#include "shell/ProgressBar.h"
#include "shell/ScreenStackSettings.h"
#include "shell/StartupScreens.h"

namespace {

// The progress bar's frames: empty behind, full for the fill.
constexpr int32_t kEmptyFrame = 0;
constexpr int32_t kFullFrame = 1;

GameShellScreens installedScreens;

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

Context* GameShellScreens::makeMainMenu()
{
    return new MyContextMainMenu;
}

void GameShellScreens::stackStartupScreens(ContextManager& stack)
{
    StartupScreens::stackOn(stack);
}
