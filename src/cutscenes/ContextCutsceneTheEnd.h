#pragma once
// The end titles, over the stars where the victory scene's camera came to
// rest: the maker's presenter line, the game's title logo, then the credits
// crawl ending on "The End". Wipe and music fade at 187 s, end at 189 s,
// whatever the credits have reached. Starts the theme music. The logo and
// the credits are the shell's, made through the screens it installs.

#include "cutscenes/ContextCutscene.h"

class ContextCutsceneTheEnd : public ContextCutscene {
public:
    ContextCutsceneTheEnd();

    void tickContents(double time, double dt) override;

    static constexpr double kPresenterTime = 2.0;
    static constexpr double kLogoTime = 6.0;
    static constexpr double kCreditsTime = 18.0;
    static constexpr double kWipeTime = 187.0;
    static constexpr double kEndTime = 189.0;

private:
    void showPresenter();
    void showLogo();
    void rollCredits();
    float w;
};
