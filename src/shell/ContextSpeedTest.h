#pragma once
// The network wizard's second page: for three seconds it measures the frame
// rate while the menu and a burst of particles are drawn, and lets the
// player go on only when the average of the frames' rates reaches 20.

#include "shell/ContextMenu.h"

class MenuItemButton;
class MessageViewer;
class ProgressBar;

class ContextSpeedTest : public ContextMenu {
public:
    enum Phase : int32_t { PHASE_MEASURING = 1, PHASE_FINISHED = 2 };
    static constexpr double kMeasureSeconds = 3.0;
    static constexpr double kRequiredRate = 20.0;
    // The shortest frame counted, so that no rate is infinite.
    static constexpr double kShortestFrame = 0.00001;

    ContextSpeedTest();

    void tickContents(double time, double dt) override;

    MessageViewer* pMessages = nullptr;
    MenuItemButton* pNextButton = nullptr;
    ProgressBar* pProgressBar = nullptr;
    float rateTotal = 0.0f;
    int32_t sampleCount = 0;

private:
    void finish();
};
