// Damaged profiles images, of this version and of the older ones. The
// checked-file layer hands the readers any image of the right size that
// verifies (fuzz_checked_file covers that layer), so here a good image is
// damaged: bit 0 of the first input byte picks the older layout, the next
// three bytes give an offset, the rest overwrite the image from there. Whatever
// is read, the current index and every difficulty must be usable, every name
// must decode within its field, the players screen's operations must work, and
// an image written back must read back the same.
#include "ScratchDataHome.h"
#include "app/ProfileManager.h"
#include "core/Utf8Field.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

ProfileManager& manager()
{
    // Never destroyed: its destructor would save.
    static ProfileManager* built = buildInScratchDataHome([] { return new ProfileManager; });
    return *built;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every slot named, with statistics, medals and extras, as a long career leaves them.
std::vector<uint8_t> goodImage()
{
    ProfileManager& m = manager();
    for (int k = 0; k < ProfileManager::kProfileCount; ++k) {
        m.resetProfile(k);
        storeUtf8Field256(m.profiles[k].name, u"Player " + std::u16string(1, char16_t(u'0' + k)));
        m.profiles[k].statistics.score = 1000 * k;
        m.profiles[k].medalCount[k] = k;
        m.profiles[k].unlockableSetting[k % ProfileData::kUnlockableCount] = 1;
        m.profiles[k].difficulty = k % 3;
    }
    m.currentProfileIndex = 3;
    std::vector<uint8_t> image(ProfileManager::kImageBytes);
    m.writeImage(image.data());
    return image;
}

// The older layout of the same profiles.
std::vector<uint8_t> goodOldImage(const std::vector<uint8_t>& current)
{
    std::vector<uint8_t> old(ProfileManager::kOldImageBytes, 0);
    std::memcpy(old.data() + 4, current.data(), 4);
    for (int k = 0; k < ProfileManager::kProfileCount; ++k) {
        const uint8_t* from = current.data() + 8 + ProfileData::kRecordBytes * k;
        uint8_t* to = old.data() + 8 + ProfileManager::kOldProfileBytes * k;
        std::memcpy(to, from, 16);                     // name
        std::memcpy(to + 16, from + 256, 4);           // id
        std::memcpy(to + 24, from + 264, 8784 - 24);   // statistics, medals, extras, difficulty
    }
    return old;
}

void checkManager(ProfileManager& m, uint8_t choice)
{
    require(m.currentProfileIndex >= 0 && m.currentProfileIndex < ProfileManager::kProfileCount);
    for (int k = 0; k < ProfileManager::kProfileCount; ++k) {
        require(m.profiles[k].difficulty >= 0 && m.profiles[k].difficulty < ProfileData::kDifficultyCount);
        (void)m.getProfileName(k);
    }
    std::vector<uint8_t> written(ProfileManager::kImageBytes);
    m.writeImage(written.data());
    m.readImage(written.data());
    std::vector<uint8_t> again(ProfileManager::kImageBytes);
    m.writeImage(again.data());
    require(again == written);

    m.onCurrentProfileChanged();
    const int before = m.countProfiles();
    m.deleteProfile(choice % ProfileManager::kProfileCount);
    require(m.countProfiles() >= before - 1 && m.countProfiles() <= before);
    require(m.currentProfileIndex >= 0 && m.currentProfileIndex < ProfileManager::kProfileCount);
    m.addProfile(u"Fuzz");
    require(m.currentProfileIndex >= 0 && m.currentProfileIndex < ProfileManager::kProfileCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> current = goodImage();
    static const std::vector<uint8_t> old = goodOldImage(current);
    const bool bOld = size > 0 && (data[0] & 1);
    std::vector<uint8_t> image = bOld ? old : current;
    if (size >= 4) {
        const size_t offset = (size_t(data[1]) | size_t(data[2]) << 8 | size_t(data[3]) << 16) % image.size();
        std::memcpy(image.data() + offset, data + 4, std::min(size - 4, image.size() - offset));
    }
    ProfileManager& m = manager();
    if (bOld)
        m.upgradeFrom360_378toCurrent(image.data());
    else
        m.readImage(image.data());
    checkManager(m, size > 0 ? data[0] >> 1 : 0);
    return 0;
}
