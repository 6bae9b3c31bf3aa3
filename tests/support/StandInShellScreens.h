#pragma once
// Stands in for the shell's screens below the shell: nothing is made and
// nothing happens, but for what a test overrides to watch. Installed while it
// lives; the screens installed before it are back after it, also when a
// test stops early at a failed assertion.

#include "app/ShellScreens.h"

#include <string>

class StandInShellScreens : public ShellScreens {
public:
    StandInShellScreens() : previous(ShellScreens::installed()) { ShellScreens::install(this); }
    ~StandInShellScreens() override { ShellScreens::install(previous); }
    StandInShellScreens(const StandInShellScreens&) = delete;
    StandInShellScreens& operator=(const StandInShellScreens&) = delete;

    Renderable* makeProgressBar(Texture*) override { return nullptr; }
    void setProgress(Renderable*, float) override {}
    Context* makeLanguageSelect() override { return nullptr; }
    void applyConfiguration(ContextManager&, GameConfiguration&) override {}
    void makeThemes() override {}
    void deleteThemes() override {}
    Context* makeTitleBackdrop() override { return nullptr; }
    Context* makeMainMenu() override { return nullptr; }
    void disconnectFromTheGame() override {}
    void stackStartupScreens(ContextManager&) override {}
    void stackNotice(ContextManager&, const std::u16string&, const std::u16string&) override {}
    FadingRenderable* makeTitleLogo() override { return nullptr; }
    Context* makeEndCredits(const std::u16string&) override { return nullptr; }

private:
    ShellScreens* previous;
};
