#pragma once
// The screens between loading and the main menu, stacked over the menu so
// that they play from the top down: the branding splashes found on disk (at
// most ten, the first on top), the maker's logo, the title sequence.

class Context;
class ContextManager;

class StartupScreens {
public:
    static constexpr int kMostSplashes = 10;
    static constexpr double kSplashShownFor = 3.0;

    static void stackOn(ContextManager& stack);
    // The splash of a registered branding image, or null when there is none.
    static Context* makeSplash(int number);
};
