#pragma once
// The in-game head-up display of one client: the local player's score, heat
// gauge, lives, missiles, weapon level and food in two corner panels, the
// wave progress bar, the column of bonus notices, the score board of a
// network game, the touch buttons and crosshair, the five messenger lines of
// the game controller and the developer's planet and wave counters. The
// controller's construct call builds one on every machine as its child; only
// the copies in client roles tick and draw. It reads the game state every
// frame and keeps only the display values below.

#include "media/Context.h"
#include "media/ProgressBar.h"
#include "media/Renderable.h"
#include "media/Vec3.h"
#include "world/InterpolatedValue.h"
#include "world/MessengerLine.h"
#include "world/TouchButtons.h"

#include <cstdint>
#include <string>

class PlayerInfo;
class PlayerObject;
class WorldController;

class ContextHud : public Context {
public:
    KIV_DECLARE_CLASS()

    // Needs the running role, the HUD's fonts and sprites.
    ContextHud();
    ~ContextHud() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // A bonus notice for the local player, sliding in from the panels' side;
    // it joins the end of the notice column.
    void addNotice(uint32_t colour, const std::u16string& title, const std::u16string& pointsLine);

    // The text the score board shows for a name: a name wider than the
    // board's name column is cut to its first half and "...".
    static std::u16string boardName(const std::u16string& name);

    // How many notices the column shows at once; more wait below.
    static constexpr int32_t kShownNotices = 5;
    // Below this much heat the cool-down beep sounds, once it was above the
    // arming heat.
    static constexpr float kBeepHeat = 0.15f;
    static constexpr float kArmingHeat = 0.3f;

    // Messenger lines 1, 2, 3, 8 and 9 of the game controller, in that order.
    MessengerLine messengerLines[5];
    // Its children are the bonus notices, oldest first.
    KivBase noticeHolder;
    // The side of the panels: -1 left, +1 right.
    int32_t side = -1;
    // What the score board shows: 0 score, 1 lives, 2 ping.
    int32_t boardMode = 0;
    // The rolling score of the top panel.
    InterpolatedValue scoreDisplay{1.25f, 0};
    ProgressBar heatBar;
    ProgressBar progressBar;
    // The cool-down beep may sound.
    bool bOverheatBeepArmed = true;
    // Where the finger steers the ship to.
    Renderable crosshair;
    // How far the notice column has risen, 0..30 design pixels.
    float noticeScroll = 0.0f;

    // The three touch buttons' centres (pause, missile, fire): one set for
    // the whole process, placed anew by every HUD built.
    static inline Vec3 (&touchButtonPositions)[TouchButtons::COUNT] = TouchButtons::positions;

private:
    void placeTouchButtons(int32_t gameType);
    void tickNotices(double dt);
    void tickShip(PlayerObject* ship);
    void renderPanels(PlayerInfo& player, PlayerObject* ship);
    void renderWaveProgress(WorldController* controller);
    void renderScoreBoard();
    void renderTouchControls(PlayerInfo& player);
    void renderDebugLines(WorldController* controller);
};
