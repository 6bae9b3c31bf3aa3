/*
 * Draws one client's head-up display from the running NetRole, its world root and the
 * WorldController, all looked up anew every frame. The constructor picks the panel side from the
 * layout direction, the second local player and the fire-touch setting. It then places the touch
 * buttons, heat bar and progress bar from that side. tickContents returns early on the server or
 * when there is no local player. Otherwise it moves the crosshair, cycles the board mode, lays out
 * and scrolls the notice column, eases the rolling score, and updates the heat bar and wave
 * progress. renderContents keeps the same guards and draws notices, panels, wave progress, score
 * board, touch controls, debug counters and messenger lines, in that order.
 */
#include "flow/ContextHud.h"

#include "app/Global.h"
#include "core/ChildIterator.h"
#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/LayoutDirection.h"
#include "media/Skin.h"
#include "media/TextAlignment.h"
#include "media/Texture.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "text/Language.h"
#include "text/StringId.h"
#include "world/BonusNotice.h"
#include "world/ControlSource.h"
#include "world/GameObject.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"
#include "world/WorldController.h"

#include <algorithm>
#include <cmath>

KIV_REGISTER_GAME_CLASS(ContextHud, Context, RuntimeClass::nameToClassID(u"ContextHud"))
KIV_SPAWNABLE(ContextHud)

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPanelNumberColour = 0xC0FFFFFF;
constexpr uint32_t kOverheatedColour = 0xFF808080;
constexpr uint32_t kBoardColour = 0x7F80C0FF;
// How far apart the bottom panel's four numbers stand.
constexpr float kPanelNumberPitch = 40.0f;
// The score board's columns: names start 200 pixels left of the right
// edge of the values; a name may take 128 of them.
constexpr float kBoardWidth = 200.0f;
constexpr float kBoardNameWidth = 128.0f;
// The height of each score board row. The backdrop drops by entries + 1 rows, one extra for the
// title.
constexpr float kBoardRowHeight = 20.0f;
// The notice column's rows, and how fast it rises once the top notice
// has shown for a second.
constexpr float kNoticeRow = 30.0f;
constexpr double kNoticeStill = 1.0;
// The score board changes what it shows every 3 seconds, cycling through score, lives and ping.
constexpr double kBoardModeSeconds = 3.0;

constexpr int32_t kLeftMiddle = TextAlignment::LEFT_FAR | TextAlignment::VCENTER;     // 18
constexpr int32_t kRightMiddle = TextAlignment::RIGHT | TextAlignment::VCENTER;       // 24
constexpr int32_t kCentreMiddle = TextAlignment::CENTER | TextAlignment::VCENTER;     // 20
constexpr int32_t kBoardRowFlag = TextAlignment::LEFT_NEAR;                           // 1

// A messenger line's font, its y, and how it is placed and shown; the constructor turns y into a
// position.
struct MessengerLook {
    const char16_t* font;
    float y;
    bool bFromBottom;
    bool bLetterByLetter;
};
// Messenger lines 1, 2, 3, 8 and 9; the last two stand above the bottom edge.
constexpr MessengerLook kMessengerLooks[5] = {
    {u"fontMedium", 105.0f, false, true}, {u"fontLarge", 50.0f, false, true}, {u"fontMedium", 10.0f, false, true},
    {u"fontSmall", 30.0f, true, false},   {u"fontSmall", 10.0f, true, false},
};

// Looks a resource up by name in the active ResourceManager. The typed helpers below static_cast
// the result, so each name has to name a resource of that kind.
KivBase* resource(const std::u16string& name)
{
    return ResourceManager::active()->find(true, name);
}

Texture* texture(const std::u16string& name)
{
    return static_cast<Texture*>(resource(name));
}

FontQuad* font(const std::u16string& name)
{
    return static_cast<FontQuad*>(resource(name));
}

Skin* skin(const std::u16string& name)
{
    return static_cast<Skin*>(resource(name));
}

// The second player at a shared computer: the role that keeps silent.
bool isSecondLocalPlayer(const NetRole* role)
{
    return role && role->bHostedGame;
}

// The touch settings of this machine's player.
PlayerControls localControls(const NetRole* role)
{
    ControlSource* source = ControlSource::active();
    if (!role || !source)
        return {};
    // Reads slot 1 for the second local player and slot 0 otherwise. With no role or no control
    // source, the controls are value-initialised.
    return source->read(role->hostUID, isSecondLocalPlayer(role) ? 1 : 0);
}

int32_t engineInputMode()
{
    const KivInput* input = KivInput::active();
    // INPUT_NONE when there is no active input, so renderTouchControls draws nothing.
    return input ? input->inputMode : KivInput::INPUT_NONE;
}

MyRootObject* worldRootOf(const NetRole* role)
{
    // dynamic_cast, so a root of another type gives null and the HUD skips the player.
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

PlayerInfo* localPlayer(const NetRole* role)
{
    MyRootObject* root = worldRootOf(role);
    // Null when there is no root or player list, so callers stop before touching a player.
    return root && root->playerInfoList ? root->findLocalPlayerInfo() : nullptr;
}

// The longest start of the text, at whole characters (a surrogate pair is
// one), that fits the width with "..." after it; the text itself when it
// fits whole.
std::u16string fitToWidth(FontQuad& textFont, const std::u16string& text, float width)
{
    // Measures the whole text first, so text that fits comes back unchanged.
    if (textFont.measureText(text, false).x <= width)
        return text;
    size_t length = text.size();
    while (length > 0) {
        // Drops one unit per pass. If the cut would fall between a high surrogate (D800–DBFF) and
        // its low surrogate (DC00–DFFF), the high one is dropped too, so a character is never
        // split. For "abcdef" with room only for "abc...", the loop tries "abcde...", then
        // "abcd...", then "abc...".
        --length;
        if (length > 0 && text[length] >= 0xDC00 && text[length] <= 0xDFFF && text[length - 1] >= 0xD800 &&
            text[length - 1] <= 0xDBFF)
            --length;
        std::u16string cut = text.substr(0, length) + u"...";
        if (textFont.measureText(cut, false).x <= width)
            return cut;
    }
    // Reached only when even "..." alone does not fit, so the result can be wider than width.
    return u"...";
}

}  // namespace

ContextHud::ContextHud()
    : heatBar(texture(u"hud"), -1, 3), progressBar(texture(u"progressBoss"), 0, 1)
{
    const int32_t h = KivGraphics::activeDesignHeight();
    for (int i = 0; i < 5; ++i) {
        MessengerLine& line = messengerLines[i];
        const MessengerLook& look = kMessengerLooks[i];
        line.font = font(look.font);
        // Bottom-anchored lines are measured from the bottom edge: with a design height of 600, y
        // 30 becomes 30 - 300 = -270. Other lines keep y as given.
        line.position = {0.0f, look.bFromBottom ? look.y - float(h / 2) : look.y, 0.0f};
        line.bLetterByLetter = look.bLetterByLetter;
        line.bRemoveWhenEmpty = false;
    }

    const NetRole* role = NetRole::current();
    const int32_t gameType = role ? role->gameType : NetRole::GAME_LOCAL;
    // Starts at -1 for the first player and +1 for the second, multiplied by layoutDirection.
    side = (isSecondLocalPlayer(role) ? 1 : -1) * layoutDirection;
    const int32_t firing = localControls(role).touchFire;
    // The fire-touch setting flips the side: value 2 in a hosted game, value 1 in any other. For
    // example, a first local player with layoutDirection 1 and touchFire 1 in a non-hosted game
    // ends with side +1.
    if (gameType == NetRole::GAME_HOSTED ? firing == 2 : firing == 1)
        side = -side;
    boardMode = 0;

    scoreDisplay.bClamp = true;
    scoreDisplay.bAngle = false;

    // Must come after the side is chosen, because the button x positions are multiplied by it.
    placeTouchButtons(gameType);

    const int32_t w = KivGraphics::activeDesignWidth();
    const auto s = float(side);
    progressBar.setPosition({0.0f, float(h / 2 - 15), 0.0f});
    // Sits 172 pixels in from the panel side's edge: with width 800 and side -1, x = -400 + 172 =
    // -228. The x scale -s is +1 on the left and mirrors the bar on the right.
    heatBar.setPosition({float(w * side / 2) - 172.0f * s, float(h / 2 - 14), 0.0f});
    heatBar.setScale({-s, 1.0f, 1.0f});
    crosshair.setSkin(skin(u"crosshair:0"));
}

ContextHud::~ContextHud() = default;

void ContextHud::placeTouchButtons(int32_t gameType)
{
    const int32_t w = KivGraphics::activeDesignWidth();
    const int32_t h = KivGraphics::activeDesignHeight();
    const auto s = float(side);
    // edgeX is 30 pixels in from the panel side's edge, and pause sits a quarter width toward the
    // other side. A hosted game places the buttons 60 pixels from the top and bottom instead of
    // 30.
    const float edgeX = float(30 - w / 2) * s;
    const float pauseX = -float(w / 4) * s;
    if (gameType == NetRole::GAME_HOSTED)
        TouchButtons::place({pauseX, float(h / 2 - 60), 0.0f}, {edgeX, float(h / 2 - 60), 0.0f},
                            {edgeX, float(60 - h / 2), 0.0f});
    else
        TouchButtons::place({pauseX, float(h / 2 - 30), 0.0f}, {edgeX, float(h / 2 - 30), 0.0f},
                            {edgeX, float(30 - h / 2), 0.0f});
}

void ContextHud::addNotice(uint32_t colour, const std::u16string& title, const std::u16string& pointsLine)
{
    // The notice is new-allocated into noticeHolder; tickNotices removes and deletes it once it
    // reaches the top and scrolls off.
    noticeHolder.addChild(new BonusNotice(colour, side, title, pointsLine));
}

std::u16string ContextHud::boardName(const std::u16string& name)
{
    // Fits the name to the 128-pixel name column in fontSmall, cutting at whole characters and
    // adding "...".
    return fitToWidth(*font(u"fontSmall"), name, kBoardNameWidth);
}

std::u16string ContextHud::scoreText(const PlayerInfo& player) const
{
    // Shows the lower of the rolling value and the real score. tickContents aims the roll at score
    // + 3, so the min caps it: with score 1000 the roll heads for 1003 but 1000 is shown.
    const auto rolled = int32_t(std::min<int64_t>(int64_t(scoreDisplay.value), player.score));
    return Global::formatGroupedNumber(rolled);
}

void ContextHud::tickContents(double, double)
{
    const NetRole* role = NetRole::current();
    // The server's copy neither ticks nor draws; this return also comes before the children tick.
    if (!role || role->bIsServer)
        return;
    KivBase::tick(time, dt);
    PlayerInfo* player = localPlayer(role);
    if (!player)
        return;

    crosshair.setPosition(player->pointerTarget);
    // Uses the HUD's own time: at 7.5 seconds, floor(7.5 / 3) = 2, so the board shows ping.
    boardMode = int32_t(std::floor(time / kBoardModeSeconds)) % 3;
    tickNotices(dt);

    // The target is reset only when the score changes, so the easing restarts once per change
    // rather than every frame.
    const auto scoreTarget = float(int64_t(player->score) + 3);
    if (scoreTarget != scoreDisplay.target)
        scoreDisplay.setTarget(scoreTarget, 0.0f);
    scoreDisplay.tick(time, dt);

    // Between lives and for a player without a ship there is no heat to show.
    if (PlayerObject* ship = player->getShip())
        tickShip(ship);

    if (WorldController* controller = WorldController::current()) {
        const GameStatistics& wave = controller->statistics;
        // Guards the division: a wave with no spawned hit points leaves the bar at its last
        // fraction.
        if (wave.hitPointsSpawned > 0)
            progressBar.setFraction(float(wave.damageDealt) / float(wave.hitPointsSpawned));
    }

    for (MessengerLine& line : messengerLines)
        line.tick(time, dt);
}

void ContextHud::tickNotices(double step)
{
    const auto s = float(side);
    // The column starts at the panel side's edge, 50 pixels below the top, plus the whole-pixel
    // part of the scroll; each following notice sits 30 pixels lower.
    const float x = float(KivGraphics::activeDesignWidth()) * s / 2.0f;
    float y = float(KivGraphics::activeDesignHeight() / 2) + std::trunc(noticeScroll) - 50.0f;
    int32_t placed = 0;
    // Only the first kShownNotices children get a position and a tick.
    for (ChildIterator walk(&noticeHolder); !walk.done() && placed < kShownNotices; walk.next(), ++placed) {
        auto* notice = static_cast<BonusNotice*>(walk.current());
        notice->homePosition = {x, y, 0.0f};
        notice->tick(time, step);
        y -= kNoticeRow;
    }
    KivBase* first = noticeHolder.getFirstChild();
    // Once the top notice has been in its state for more than a second, the column rises 30 pixels
    // a second. At 60 frames a second that is 0.5 per frame, so passing one row takes about a
    // second.
    if (first && first->timeInState > kNoticeStill)
        noticeScroll += kNoticeRow * float(step);
    // After a full row the scroll resets and the top notice is removed and deleted, so the next
    // notice takes its y.
    if (noticeScroll > kNoticeRow) {
        noticeScroll = 0.0f;
        if (first) {
            noticeHolder.removeChild(first);
            delete first;
        }
    }
}

void ContextHud::tickShip(PlayerObject* ship)
{
    // Heat is the complement of heatReserve, so the bar's fraction equals heatReserve.
    const float heat = 1.0f - ship->heatReserve;
    heatBar.setFraction(1.0f - heat);
    heatBar.color = ship->bOverheated ? kOverheatedColour : kWhite;
    // The beep arms above 0.3 heat, sounds once when heat falls below 0.15, and stays disarmed
    // until heat passes 0.3 again. For example, heat 0.5 arms it, and falling to 0.1 beeps once.
    if (heat > kArmingHeat)
        bOverheatBeepArmed = true;
    if (heat < kBeepHeat && bOverheatBeepArmed) {
        playSoundOnClient(u"overheatBeep");
        bOverheatBeepArmed = false;
    }
}

void ContextHud::renderContents()
{
    const NetRole* role = NetRole::current();
    if (!role || role->bIsServer)
        return;
    KivBase::render();
    PlayerInfo* player = localPlayer(role);
    if (!player)
        return;

    for (ChildIterator walk(&noticeHolder); !walk.done(); walk.next()) {
        auto* notice = static_cast<KivBase*>(walk.current());
        // Draws only notices whose timeInState is not exactly zero.
        if (notice->timeInState != 0.0)
            notice->render();
    }

    WorldController* controller = WorldController::current();
    renderPanels(*player, player->getShip());
    // Only the first local player draws wave progress and messenger lines, so a shared screen
    // shows each of them once.
    if (!isSecondLocalPlayer(role))
        renderWaveProgress(controller);
    // The score board is drawn only in network games, not local or hosted ones.
    if (role->gameType != NetRole::GAME_LOCAL && role->gameType != NetRole::GAME_HOSTED)
        renderScoreBoard();
    renderTouchControls(*player);
    // Bit 0x100 of the core's debug level turns on the planet and wave counters.
    if (kivCore && (kivCore->debugLevel & 0x100))
        renderDebugLines(controller);
    if (!isSecondLocalPlayer(role))
        for (MessengerLine& line : messengerLines)
            line.render();
}

void ContextHud::renderPanels(PlayerInfo& player, PlayerObject* ship)
{
    const int32_t w = KivGraphics::activeDesignWidth();
    const int32_t h = KivGraphics::activeDesignHeight();
    const auto s = float(side);

    Renderable top;
    // The top panel is anchored at the top corner of the panel side and mirrored on the right by
    // the -s scale. The score is aligned toward the panel, 92 pixels inward.
    const Vec3 p{float(w * side / 2), float(h / 2), 0.0f};
    top.setSkin(skin(u"hud:0"));
    top.setPosition(p);
    top.setScale({-s, 1.0f, 1.0f});
    top.render();
    font(u"fontMedium")->drawText({p.x - 92.0f * s, p.y - 16.0f, p.z}, kWhite, side == -1 ? kRightMiddle : kLeftMiddle,
                                  scoreText(player));

    // Without a ship there is no heat and no weapon to show.
    if (ship)
        heatBar.render();

    Renderable bottom;
    // The bottom panel stands 66 pixels past the screen edge on its side, with a separate sprite
    // for each side. With width 800 and side -1, q.x = -466 and the numbers start at -371.
    const Vec3 q{s * float(w / 2 + 66), float(-h / 2), 0.0f};
    bottom.setSkin(skin(side == -1 ? u"hud:1" : u"hud:2"));
    bottom.setPosition(q);
    bottom.render();
    const Vec3 b{side == -1 ? q.x + 95.0f : q.x - 207.0f, q.y + 14.0f, q.z};
    FontQuad* small = font(u"fontSmall");
    // Lives, missiles, weapon level and food, each 40 pixels right of the one before. The weapon
    // slot stays empty without a ship.
    const int32_t numbers[4] = {player.lives, player.missiles, ship ? ship->weaponLevel() : 0, player.foodCount};
    for (int i = 0; i < 4; ++i) {
        if (i == 2 && !ship)
            continue;
        // Each number is cut to 38 pixels so it cannot run into the next one.
        const std::u16string text = fitToWidth(*small, formatString(u"%d", numbers[i]), kPanelNumberPitch - 2.0f);
        small->drawText({b.x + kPanelNumberPitch * float(i), b.y, b.z}, kPanelNumberColour, kLeftMiddle, text);
    }
}

void ContextHud::renderWaveProgress(WorldController* controller)
{
    if (!controller || !controller->showsWaveProgress())
        return;
    progressBar.render();
    // The percentage is drawn on the bar only once the fraction is above zero; 0.4567 reads
    // "45.67%".
    if (progressBar.fraction > 0.0f)
        font(u"fontSmall")->renderText(&progressBar, kCentreMiddle,
                                       formatString(u"%.2lf%%", double(progressBar.fraction) * 100.0));
}

void ContextHud::renderScoreBoard()
{
    MyRootObject* root = worldRootOf(NetRole::current());
    if (!root || !root->playerInfoList)
        return;
    const int32_t w = KivGraphics::activeDesignWidth();
    const int32_t h = KivGraphics::activeDesignHeight();
    const float df = layoutDirectionF;
    const int32_t entries = root->countPlayers();

    Renderable backdrop;
    backdrop.setSkin(skin(u"gui-game-scoreboard:0"));
    // The backdrop drops one row per player plus one for the title: 4 players at height 600 give y
    // = 300 - 100 = 200.
    backdrop.setPosition({float(w / 2 - 210) * df, float(h / 2) - kBoardRowHeight * float(entries + 1), 0.0f});
    backdrop.setScale({float(layoutDirection), 1.0f, 1.0f});
    backdrop.render();

    FontQuad* small = font(u"fontSmall");
    Renderable anchor;
    anchor.color = kBoardColour;
    // The board's outer edge sits one pixel in and two down from the corner, mirrored by
    // layoutDirectionF. Names start kBoardWidth nearer the middle.
    const Vec3 edge{float(w / 2 - 1) * df, float(h / 2 - 2), 0.0f};
    static constexpr StringId kTitles[3] = {STR_SCORE, STR_LIVES, STR_PING};
    anchor.setPosition({edge.x - kBoardWidth * df, edge.y, 0.0f});
    const Language* language = Language::active();
    // The title follows boardMode; without an active language it is empty.
    small->renderText(&anchor, alignNear | kBoardRowFlag, language ? language->getText(kTitles[boardMode]) : u"");

    Vec3 row{anchor.position.x + kBoardWidth * df, anchor.position.y - kBoardRowHeight, 0.0f};
    for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next()) {
        // Children of other types in the player list are skipped and take no row.
        auto* info = dynamic_cast<PlayerInfo*>(walk.current());
        if (!info)
            continue;
        anchor.setPosition({row.x - kBoardWidth * df, row.y, 0.0f});
        small->renderText(&anchor, alignNear | kBoardRowFlag, boardName(info->name));
        std::u16string value;
        if (boardMode == 0)
            value = Global::formatGroupedNumber(info->score);
        else if (boardMode == 1)
            value = formatString(u"%d", info->lives);
        else
            value = formatString(u"%dms", int32_t(info->ping * 1000.0f));
        anchor.setPosition(row);
        // Values get 200 - 128 - 8 = 64 pixels, keeping an 8-pixel gap from the name column.
        small->renderText(&anchor, alignFar | kBoardRowFlag,
                          fitToWidth(*small, value, kBoardWidth - kBoardNameWidth - 8.0f));
        row.y -= kBoardRowHeight;
    }
}

void ContextHud::renderTouchControls(PlayerInfo& player)
{
    // Touch buttons and the crosshair appear only in touch input mode.
    if (engineInputMode() != KivInput::INPUT_TOUCH)
        return;
    const NetRole* role = NetRole::current();
    const PlayerControls controls = localControls(role);
    Renderable button;
    button.scaleMode = Renderable::SCALE_KEEPING_PROPORTIONS;
    auto draw = [&](const char16_t* sprite, TouchButtons::Button which) {
        button.setSkin(skin(sprite));
        button.setPosition(touchButtonPositions[which]);
        button.render();
    };
    draw(u"hud-touchscreen:1", TouchButtons::PAUSE);
    // The missile button shows only while missiles remain, and the fire button only for touchFire
    // 1 or 2.
    if (player.missiles > 0)
        draw(u"hud-touchscreen:3", TouchButtons::MISSILE);
    if (controls.touchFire == 1 || controls.touchFire == 2)
        draw(u"hud-touchscreen:4", TouchButtons::FIRE);
    // The crosshair shows only for the first local player with touchControl 0.
    if (!isSecondLocalPlayer(role) && controls.touchControl == 0)
        crosshair.render();
}

void ContextHud::renderDebugLines(WorldController* controller)
{
    if (!controller)
        return;
    const int32_t h = KivGraphics::activeDesignHeight();
    FontQuad* small = font(u"fontSmall");
    const int32_t centred = TextAlignment::CENTER;
    // Three centred lines, 20 pixels apart, near the top; progress fractions are shown as
    // percentages with two decimals.
    small->drawText({0.0f, float(h / 2 - 10), 0.0f}, kWhite, centred,
                    formatString(u"planet %d (%.2lf%%)", controller->planet, double(controller->planetProgress) * 100.0));
    small->drawText({0.0f, float(h / 2 - 30), 0.0f}, kWhite, centred,
                    formatString(u"wave %d (%.2lf%%)", controller->wave, double(controller->gameProgress) * 100.0));
    small->drawText({0.0f, float(h / 2 - 50), 0.0f}, kWhite, centred,
                    formatString(u"waveInPlanet %d-%d", controller->planet, controller->waveInPlanet));
}
