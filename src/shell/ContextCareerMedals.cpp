/*
 * Lays out the current profile's medals, each a MedalsDisplay at its fixed position showing its
 * win count, between the page's title and its back button.
 */
#include "shell/ContextCareerMedals.h"

#include "app/ProfileManager.h"
#include "shell/MedalsDisplay.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

namespace {

// Where each medal stands, by index, before the vertical squeeze.
constexpr float kPositions[ProfileData::kMedalCount][2] = {
    {-320.0f, -100.0f}, {-250.0f, -100.0f}, {0.0f, -60.0f},   {280.0f, -160.0f}, {-260.0f, 50.0f},
    {275.0f, 30.0f},    {270.0f, 200.0f},   {-260.0f, 200.0f}, {130.0f, -115.0f}, {-130.0f, -115.0f},
    {120.0f, 75.0f},    {-120.0f, 75.0f},   {0.0f, 120.0f}};
// The difficulty medals first.
constexpr int kOrder[ProfileData::kMedalCount] = {10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

ContextCareerMedals::ContextCareerMedals()
{
    MenuPage::prepare(*this);
    const ProfileManager* profiles = shellServices().pProfiles;
    // Items are added in kOrder, so the menu's item order starts with medals 10 to 12 while
    // pMedals stays indexed by medal; without a profile every count is 0.
    for (int medal : kOrder) {
        const int32_t count = profiles ? profiles->currentProfile().medalCount[medal] : 0;
        pMedals[medal] = new MedalsDisplay(medal, kPositions[medal][0], kPositions[medal][1], 0.0f, count);
        addMenuItem(pMedals[medal]);
    }
    MenuPage::addTitle(*this, STR_CAREERMEDALS);
    MenuPage::addBackButton(*this);
}
