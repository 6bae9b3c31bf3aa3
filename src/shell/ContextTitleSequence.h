#pragma once
// The title sequence: the presenter line, the title logo with the legal
// notice, then the story crawling up the screen; after a minute and a half
// the wipe closes and the main menu below comes up. A fire key or a click
// skips it.

#include "media/Context.h"

class ContextTitleSequence : public Context {
public:
    static constexpr double kPresenterAt = 2.0;
    static constexpr double kLogoAt = 6.0;
    static constexpr double kStoryAt = 15.0;
    static constexpr double kWipeAt = 88.0;
    static constexpr double kEndAfter = 90.0;

    ContextTitleSequence();

    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;

private:
    void showPresenter();
    void showLogo();
    void tellStory();
};
