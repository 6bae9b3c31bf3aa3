/*
 * Builds the unlockables page: a description block at the lower right and one Off/On selector per
 * unlockable, each bound to the profile's setting at that index with the range 0 to 1.
 */
#include "shell/ContextCareerUnlockables.h"

#include "app/ProfileManager.h"
#include "media/TextAlignment.h"
#include "media/TextBlock.h"
#include "media/TextLabel.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

constexpr StringId kUnlockableCaptions[ProfileData::kUnlockableCount] = {
    STR_UNLOCKABLEDIFFICULTY2,  STR_UNLOCKABLEDAMAGEINDICATOR,  STR_UNLOCKABLEPOINTSINDICATOR,
    STR_UNLOCKABLEPROGRESSINDICATOR, STR_UNLOCKABLEFORKWEAPON, STR_UNLOCKABLEALTERNATIVESUPER,
    STR_UNLOCKABLEREDHERRING};
constexpr int32_t kRowWidth = 128;
constexpr int32_t kDescriptionWidth = 200;

}  // namespace

ContextCareerUnlockables::ContextCareerUnlockables()
{
    MenuPage::prepare(*this);
    MenuPage::addTitle(*this, STR_CAREERUNLOCKABLES);
    // Each row keeps a pointer to this member, which lasts as long as the page.
    settingNames = {MenuPage::text(STR_OFF), MenuPage::text(STR_ON)};

    // A local label, handed to the TextBlock together with kDescriptionWidth.
    TextLabel description({385.0f, -225.0f, 0.0f}, MenuPage::text(STR_UNLOCKABLESDESC), MenuPage::font(u"fontSmall"),
                          0xFF80C0FF);
    description.flags = TextAlignment::RIGHT | TextAlignment::BOTTOM;
    addChild(new TextBlock(description, kDescriptionWidth));

    ProfileManager* profiles = shellServices().pProfiles;
    ProfileData* profile = profiles ? &profiles->currentProfile() : nullptr;
    for (int k = 0; k < ProfileData::kUnlockableCount; ++k) {
        // Rows step down 50 from y = 150, the seventh at -150; each row's second text is the
        // string whose id follows its caption's.
        auto* row = new MenuItemTextSelector(64.0f, 150.0f - 50.0f * float(k), 0.0f,
                                             profile ? &profile->unlockableSetting[k] : nullptr, 0, 1, &settingNames,
                                             MenuPage::text(kUnlockableCaptions[k]), MenuPage::text(StringId(kUnlockableCaptions[k] + 1)));
        row->setFrameWidth(kRowWidth);
        // Rows not yet unlocked, and every row when there is no profile, are disabled and show the
        // locked hint.
        row->bDisabled = !profile || !profile->bUnlocked[k];
        row->disabledHint = MenuPage::text(STR_FEATURELOCKED);
        addMenuItem(row);
        pRows[k] = row;
    }
    MenuPage::addBackButton(*this);
}
