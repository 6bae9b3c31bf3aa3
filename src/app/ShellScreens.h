#pragma once
// The screens and widgets of the shell that the game-wide object and the
// loader make. The shell stands above this folder: the program's assembly
// installs them; without them (tools, tests of this folder) nothing is made.

#include <string>

class Context;
class ContextManager;
class FadingRenderable;
class GameConfiguration;
class Renderable;
class Texture;

class ShellScreens {
public:
    virtual ~ShellScreens() = default;

    // The loader's bar on the progress bar's texture, and how full it is.
    virtual Renderable* makeProgressBar(Texture* texture) = 0;
    virtual void setProgress(Renderable* bar, float fraction) = 0;
    // The flags the player picks the language on.
    virtual Context* makeLanguageSelect() = 0;
    // What the screen stack takes from the configuration.
    virtual void applyConfiguration(ContextManager& stack, GameConfiguration& configuration) = 0;
    // The two interface themes (standard, then minimal), kept by the shell
    // until the game-wide object lets them go.
    virtual void makeThemes() = 0;
    virtual void deleteThemes() = 0;
    // The stars behind the menus, kept by the game-wide object.
    virtual Context* makeTitleBackdrop() = 0;
    // The game's main menu, the bottom screen of the stack for the whole run.
    // Making it connects the screens to the game-wide object.
    virtual Context* makeMainMenu() = 0;
    // The game-wide object is going: nothing the screens keep may reach into
    // it after.
    virtual void disconnectFromTheGame() = 0;
    // The splashes, the maker's logo and the title, stacked over the menu.
    virtual void stackStartupScreens(ContextManager& stack) = 0;
    // A pop-up with a title, a message ("|" breaks its lines) and an OK
    // button, on top of the stack: what the player must know at start.
    virtual void stackNotice(ContextManager& stack, const std::u16string& title, const std::u16string& body) = 0;
    // The end titles of the finale: the game's title logo, and the credits
    // crawl, every credit and then, after a few empty rows, lastLine.
    virtual FadingRenderable* makeTitleLogo() = 0;
    virtual Context* makeEndCredits(const std::u16string& lastLine) = 0;

    static void install(ShellScreens* screens);
    // The installed maker, or null.
    static ShellScreens* installed();
};
