// The loader's sound table asked by name: every sound is found under the name
// the loader registers it by, and only under that spelling.

#include "app/LoaderTables.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(LoaderTablesTest, FindsEverySoundUnderItsRegisteredName)
{
    for (const LoaderSound& sound : LoaderTables::kSounds)
        EXPECT_EQ(LoaderTables::findSound(sound.name), &sound) << wideToUtf8(sound.name);
}

TEST(LoaderTablesTest, FindsNoSoundUnderAnotherName)
{
    // Another case, a prefix, a longer name, a music stream and a texture.
    for (std::u16string_view name : {u"SpeechBeep", u"speech", u"speechBeeps", u"", u"musicMenu", u"tovanel"})
        EXPECT_EQ(LoaderTables::findSound(name), nullptr) << wideToUtf8(name);
}

}  // namespace
