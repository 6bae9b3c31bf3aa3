#pragma once
// The shell's screens and widgets, made for the game-wide object and the
// loader, which stand below the shell. The program's assembly installs them;
// as the main menu is made they connect the services the assembly installed
// (the shell's pages, the game flow, the players' controls) to the game-wide
// object, and let go of it as it goes.

#include "app/ShellScreens.h"

#include <memory>

class GUIthemeMinimal;
class GUIthemeStandard;
class InputControlSource;

class GameShellScreens : public ShellScreens {
public:
    // The players' controls read the game-wide settings while connected.
    explicit GameShellScreens(InputControlSource& controls);
    ~GameShellScreens() override;

    Renderable* makeProgressBar(Texture* texture) override;
    void setProgress(Renderable* bar, float fraction) override;
    Context* makeLanguageSelect() override;
    void applyConfiguration(ContextManager& stack, GameConfiguration& configuration) override;
    void makeThemes() override;
    void deleteThemes() override;
    Context* makeTitleBackdrop() override;
    Context* makeMainMenu() override;
    void disconnectFromTheGame() override;
    void stackStartupScreens(ContextManager& stack) override;
    void stackNotice(ContextManager& stack, const std::u16string& title, const std::u16string& body) override;
    FadingRenderable* makeTitleLogo() override;
    Context* makeEndCredits(const std::u16string& lastLine) override;

    // Empty rows between the last credit and the end titles' last line.
    static constexpr int kRowsBeforeLastLine = 7;

private:
    void connectScreensToTheGame();

    InputControlSource& controls;
    std::unique_ptr<GUIthemeStandard> pStandardTheme;
    std::unique_ptr<GUIthemeMinimal> pMinimalTheme;
};
