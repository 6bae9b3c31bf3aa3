/*
 * Runs the frame-rate check page. The constructor shows the intro messages, a disabled Next, a
 * full progress bar and a particle burst, then enters the measuring phase. Each tick of that phase
 * adds one frame's rate to a running total. After kMeasureSeconds, finish() averages the total,
 * reports the result and enables Next only on a pass; Next opens the network configuration page
 * and ends this one.
 */
#include "shell/ContextSpeedTest.h"

#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/ProgressBar.h"
#include "media/Texture.h"
#include "shell/ContextNetworkConfiguration.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuPage.h"
#include "shell/MessageViewer.h"
#include "world/EffectSpawners.h"

#include <algorithm>

ContextSpeedTest::ContextSpeedTest()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_FPSTESTTITLE);
    pMessages = new MessageViewer;
    pMessages->position = {0.0f, 4.5f * float(MenuPage::font(u"fontMedium")->fontHeight), 0.0f};
    pMessages->addMessage(MenuPage::text(STR_FPSTESTINTRO1));
    pMessages->addMessage(MenuPage::text(STR_FPSTESTINTRO2));
    addChild(pMessages);
    MenuPage::addBackButton(*this, STR_CANCEL);
    pNextButton = new MenuItemButton(305.0f, -float(edgeY), 0.0f, MenuPage::text(STR_NEXT), u"");
    pNextButton->setFrameWidth(MenuPage::kBackButtonWidth);
    pNextButton->bDisabled = true;
    addMenuItem(pNextButton);
    pProgressBar =
        new ProgressBar(static_cast<Texture*>(ResourceManager::active()->find(true, u"percentageBar")), 0, 1);
    pProgressBar->setPosition({0.0f, -float(KivGraphics::active()->designHeight) / 4.0f, 0.0f});
    addChild(pProgressBar);
    // Beneath everything else.
    KivBase* burst = makeExplosionBurst(50, {0.0f, 0.0f, 0.0f}, 50.0f, 500.0f, 0.0f, 6.2831853f, 4.0f, 10.0f,
                                        0xFFFFFFFF, 0.333, 0.5);
    if (burst) {
        // A burst that already has a parent is detached first, so it is not in two child lists.
        if (burst->pParent)
            burst->pParent->removeChild(burst);
        if (pFirstChild)
            insertChildBefore(burst, pFirstChild);
        else
            addChild(burst);
    }
    state = PHASE_MEASURING;
    timeInState = 0.0;
}

void ContextSpeedTest::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (state == PHASE_MEASURING) {
        // The frame time is the timer's last step, but at least kShortestFrame; with no core
        // object it counts as one second.
        const double frame = kivCore ? std::max(kivCore->timer.currentTime - kivCore->timer.previousTime,
                                                kShortestFrame)
                                     : 1.0;
        // This averages per-frame rates, not frames over time: frames of 1/30 s and 1/10 s give
        // (30 + 10) / 2 = 20.
        rateTotal += float(1.0 / frame);
        ++sampleCount;
        const double t = timeInState;
        // The bar runs from full to empty as 1 - t / 3, so t = 1.5 gives 0.5 and t = 3 gives 0.
        pProgressBar->setFraction(float((t - kMeasureSeconds) / (0.0 - kMeasureSeconds)));
        if (t > kMeasureSeconds)
            finish();
    }
    if (pNextButton->bClicked) {
        pNextButton->bClicked = false;
        bFinished = true;
        MenuPage::open(*this, new ContextNetworkConfiguration);
    }
}

void ContextSpeedTest::finish()
{
    // With no samples the average is 0, which fails; exactly 20 passes.
    const double average = sampleCount > 0 ? double(rateTotal) / double(sampleCount) : 0.0;
    pMessages->addMessage(formatString(MenuPage::text(STR_FPSTESTRESULT), average));
    if (average >= kRequiredRate) {
        pMessages->addMessage(MenuPage::text(STR_SUCCESS));
        pNextButton->bDisabled = false;
    } else {
        pMessages->addMessage(MenuPage::text(STR_FPSTESTFAIL1));
        pMessages->addMessage(formatString(MenuPage::text(STR_FPSTESTFAIL2), kRequiredRate));
        pMessages->addMessage(MenuPage::text(STR_FAILED));
    }
    // Leaving the measuring phase stops the sampling, and the bar is hidden.
    state = PHASE_FINISHED;
    timeInState = 0.0;
    pProgressBar->bHidden = true;
}
