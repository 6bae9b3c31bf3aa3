/*
 * Builds the statistics page and formats its values: the constructor places a caption and a value
 * label for each row, and valueText picks each row's formatter, its cases in the order of
 * kCaptions. The formatters are static and need no page.
 */
#include "shell/ContextCareerStatistics.h"

#include "app/GameStatistics.h"
#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/FormatString.h"
#include "media/TextLabel.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kTopRowY = 150.0f;
constexpr float kRowSpacing = 30.0f;
constexpr float kCentreGap = 5.0f;
constexpr uint32_t kCaptionColour = 0xFF80C0FF;

constexpr StringId kCaptions[ContextCareerStatistics::kRowCount] = {
    STR_STATSCORE,         STR_STATPLAYTIME,    STR_STATMISSIONSFLOWN,  STR_STATMISSIONSCOMPLETED,
    STR_STATMISSILESFIRED, STR_STATLIVESLOST,   STR_STATSHOTACCURACY,   STR_STATPOWERUPSCOLLECTED,
    STR_STATFOODCOLLECTED, STR_STATCOINSCOLLECTED, STR_STATKILLRATIO};

std::u16string grouped(int32_t number)
{
    return Global::formatGroupedNumber(number);
}

}  // namespace

ContextCareerStatistics::ContextCareerStatistics()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_CAREERSTATISTICS);
    const ProfileManager* profiles = shellServices().pProfiles;
    FontQuad* font = MenuPage::font(u"fontMedium");
    for (int row = 0; row < kRowCount; ++row) {
        // Rows step down from 150 by 30, so row 10 stands at y = -150.
        const float y = kTopRowY - kRowSpacing * float(row);
        // Captions sit kCentreGap on one side of x = 0 and values on the other, the side given by
        // layoutDirectionF; the far and near alignments keep both clear of the gap.
        auto* caption = new TextLabel({-kCentreGap * layoutDirectionF, y, 0.0f}, MenuPage::text(kCaptions[row]), font,
                                      kCaptionColour);
        caption->flags = alignFar;
        addChild(caption);
        // Without profiles the page shows the captions only.
        if (!profiles)
            continue;
        auto* value = new TextLabel({kCentreGap * layoutDirectionF, y, 0.0f},
                                    valueText(profiles->currentProfile().statistics, row), font, 0xFFFFFFFF);
        value->flags = alignNear;
        addChild(value);
    }
    MenuPage::addBackButton(*this);
}

std::u16string ContextCareerStatistics::valueText(const GameStatistics& s, int row)
{
    switch (row) {
    case 0: return formatScore(s.scoreBillions, s.score);
    case 1: return formatFlightTime(s.playTime);
    case 2: return grouped(s.missionsFlown);
    case 3: return grouped(s.missionsCompleted);
    case 4: return grouped(s.missilesUsed);
    case 5: return grouped(s.livesLost);
    case 6: return formatRatio(s.shotsImpacted, s.shotsFired);
    case 7: return formatRatio(s.powerupsCollected, s.powerupsSpawned);
    case 8: return formatRatio(s.foodCollected, s.foodSpawned);
    case 9: return formatRatio(s.coinsCollected, s.coinsSpawned);
    case 10: return formatRatio(s.enemiesKilled, s.enemiesSpawned);
    default: return {};
    }
}

// The low part keeps its leading zeros and separators below the billions:
// the grouped text of low + 1,000,000,000 without its leading "1".
std::u16string ContextCareerStatistics::formatScore(int32_t billions, int32_t low)
{
    // Without billions there is no padding: 5 shows as "5".
    if (billions == 0)
        return grouped(low);
    if (low < 0 || low >= GameStatistics::kScoreCarry)
        low = 0;  // a damaged profile; the statistics never hold such a part
    // For billions 3 and low 1,234,567: 1,001,234,567 grouped, its "1" dropped, gives
    // ",001,234,567" and so "3,001,234,567".
    return grouped(billions) + grouped(low + GameStatistics::kScoreCarry).substr(1);
}

// A damaged profile may hold any double: what is not a time shows as none,
// and the hours never overflow.
std::u16string ContextCareerStatistics::formatFlightTime(double seconds)
{
    int64_t s = 0;
    // NaN, infinities and times of 0 or less become 0, "00:00:00"; the cap at the int32 maximum
    // keeps the hours at most 596,523.
    if (std::isfinite(seconds) && seconds > 0.0)
        s = seconds < double(std::numeric_limits<int32_t>::max()) ? int64_t(seconds)
                                                                  : std::numeric_limits<int32_t>::max();
    // Example: 3725.9 seconds truncates to 3725, giving 1 hour, 62 - 60 = 2 minutes and 5 seconds,
    // "01:02:05".
    const int32_t hours = int32_t(s / 3600);
    const int32_t minutes = int32_t(s / 60 - 60 * int64_t(hours));
    return formatString(u"%02d:%02d:%02d", hours, minutes, int32_t(s % 60));
}

std::u16string ContextCareerStatistics::formatRatio(int32_t part, int32_t whole)
{
    // Computed in float: 1 of 3 gives "33.33%"; a whole of 0 or below gives "0.00%".
    const float ratio = whole > 0 ? 100.0f * float(part) / float(whole) : 0.0f;
    return formatString(u"%.2lf%%", double(ratio));
}
