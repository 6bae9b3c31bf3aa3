/*
 * Tests the glass splat's animation and sounds, and how LoopingSound takes and lets go of mixer
 * channels, using sine-tone sounds on a headless mixer. The fixture registers three tone sounds
 * and two test sprites in a resource manager, all children of one holder node. It then advances
 * the clock to 10 seconds, so a real play time can be told apart from a lastPlayTime of 0. Tests
 * read lastPlayTime, query channel attributes on the mixer, and pull audio to measure its loudness
 * over a time window. TearDown destroys the holder's children before audio is reset.
 */
#include "world/GlassSplat.h"
#include "world/LoopingSound.h"

#include "ReplicationWorld.h"
#include "support/SpriteSheet.h"
#include "core/GlobalRandom.h"
#include "core/LiveObjectNode.h"
#include "media/AudioMixer.h"
#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "support/HostWorld.h"
#include "support/RoleScope.h"
#include "support/SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Sounds of sine tones on the headless mixer, and the splat's sprites.
class EffectSpriteSoundTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        startAudio();
        // A fixed seed keeps random draws the same from run to run.
        randomSeed = 99;
        for (const char* name : {"eggSplat", "glassSqueak", "beam"}) {
            // Each sound is a one-second 440 Hz tone; the holder keeps it and the resource manager
            // finds it by its name.
            auto* sound = new Sound(0, 4, toneFile(std::string(name) + ".ogg", 440.0, 1.0));
            holder.addChild(sound);
            // Each char is widened to one UTF-16 unit, which is correct only because these names
            // are plain ASCII.
            resources.addResource(sound, std::u16string(name, name + std::char_traits<char>::length(name)));
        }
        addTestSprite(resources, holder, u"splatWhite", 1, 64, 64);
        addTestSprite(resources, holder, u"splatPlim", 1, 32, 32);
        // After this, any sound played has lastPlayTime of at least 10, while a sound never played
        // still reads 0.
        advanceTime(10.0);
    }
    void TearDown() override
    {
        // Sounds and sprites are destroyed while the audio is still running.
        holder.destroyChildren();
        audio.reset();
        SoundFixture::TearDown();
    }

    // Finds the sound by name and casts it; the name must be one registered in SetUp.
    Sound& sound(const char16_t* name) { return *static_cast<Sound*>(resources.find(true, name)); }

    TestGraphics<> graphics;
    ResourceManager resources;
    KivBase holder;
};

}  // namespace

TEST_F(EffectSpriteSoundTest, GlassSplatSplatsWobblesAndSqueaksOnce)
{
    EXPECT_EQ(sound(u"eggSplat").lastPlayTime, 0.0);
    // Building the splat plays eggSplat at once.
    GlassSplat splat({10, 20, 0}, 1.0f);
    EXPECT_GE(sound(u"eggSplat").lastPlayTime, 10.0) << "the splat sounds when it lands";
    EXPECT_FLOAT_EQ(splat.scale.x, 1.0f);
    // A sixteenth-second tick brings the yolk's wobble a quarter of the way in.
    splat.tick(0.0, 0.0625);
    EXPECT_NEAR(splat.centreSplat.scale.x, 1.0f + 0.25f * 0.75f, 1e-5f) << "the yolk's wobble a quarter in";
    EXPECT_NEAR(splat.centreSplat.scale.y, 1.0f / 1.1875f, 1e-5f);
    splat.tick(0.0, 0.0625);
    EXPECT_NEAR(splat.whiteSplat.scale.x, std::sin(3.0f * 3.14159265f / 8.0f) / 1.414f + 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(splat.position.y, 20.0f) << "nothing runs during the splat";

    // Squeaks are counted over ten ticks by watching lastPlayTime change.
    int squeaks = 0;
    double lastSqueak = sound(u"glassSqueak").lastPlayTime;
    for (int i = 0; i < 10; ++i) {
        // Without moving the clock, a second play would leave lastPlayTime the same and the squeak
        // would go uncounted.
        advanceTime(0.1);
        splat.tick(0.0, 0.0625);
        squeaks += sound(u"glassSqueak").lastPlayTime != lastSqueak;
        lastSqueak = sound(u"glassSqueak").lastPlayTime;
    }
    EXPECT_EQ(squeaks, 1);
    EXPECT_LT(splat.position.y, 20.0f) << "runs down after a quarter second";
    EXPECT_GT(splat.whiteSplat.getPostScale().y, 1.0f) << "the white gets longer";
    EXPECT_FALSE(splat.bDead);
    // Hiding the white stands for leaving the screen; the next tick marks the splat dead.
    splat.whiteSplat.bVisible = false;  // off the screen
    splat.tick(0.0, 0.0625);
    EXPECT_TRUE(splat.bDead);
}

// A looping sound that goes while no role runs (its object torn down with a
// world, outside the world's turn) still stops and lets go of its channel:
// none is left alive, nor sounding.
TEST_F(EffectSpriteSoundTest, ALoopingSoundGoneOutsideAnyRoleLeavesNoChannel)
{
    // Counts live objects whose owner is a SoundChannel, by walking the global live-object list.
    const auto liveChannels = [] {
        int count = 0;
        for (BasicLink* node = LiveObjectNode::liveObjects().pFirstChild; node; node = node->pNext)
            count += dynamic_cast<SoundChannel*>(static_cast<LiveObjectNode*>(node)->pOwner) ? 1 : 0;
        return count;
    };
    // The baseline limits the check to the channel made in this test.
    const int before = liveChannels();
    {
        LoopingSound looping;
        looping.update(&sound(u"beam"), {0, 0, 0}, 0.0, 0.0f);
        ASSERT_NE(looping.channel, nullptr);
        EXPECT_EQ(liveChannels(), before + 1);
    }
    EXPECT_EQ(liveChannels(), before);
    // The RMS between 0.3 s and 0.5 s of the pulled audio must be close to silence.
    EXPECT_LT(rms(pull(0.5), 0.3, 0.5), 1e-4) << "the channel has faded out";
}

TEST_F(EffectSpriteSoundTest, LoopingSoundStartsAfreshPannedAndFadesOut)
{
    LoopingSound looping;
    // The test expects this call to set a frequency of 1.5 × kRate and a pan of 0.5 at x 200, with
    // the volume starting at 0.
    looping.update(&sound(u"beam"), {200, 0, 0}, 0.5, 0.5f);
    ASSERT_NE(looping.channel, nullptr);
    const uint32_t first = looping.channel->channel;
    float value = 0.0f;
    ASSERT_TRUE(mixer().getAttribute(first, AudioMixer::ATTRIB_FREQ, value));
    EXPECT_FLOAT_EQ(value, 1.5f * float(kRate));
    ASSERT_TRUE(mixer().getAttribute(first, AudioMixer::ATTRIB_PAN, value));
    EXPECT_FLOAT_EQ(value, 0.5f) << "x over half the display width";
    ASSERT_TRUE(mixer().getAttribute(first, AudioMixer::ATTRIB_VOL, value));
    EXPECT_FLOAT_EQ(value, 0.0f) << "fading in";
    // A quarter second of audio lets the fade-in reach about half volume.
    pull(0.25);
    ASSERT_TRUE(mixer().getAttribute(first, AudioMixer::ATTRIB_VOL, value));
    EXPECT_NEAR(value, 0.5f, 0.05f);

    // A call with new settings opens a second channel in place of the first; at x -1000 the pan is
    // -1.
    looping.update(&sound(u"beam"), {-1000, 0, 0}, 0.0, 0.0f);
    ASSERT_NE(looping.channel, nullptr);
    EXPECT_NE(looping.channel->channel, first);
    ASSERT_TRUE(mixer().getAttribute(looping.channel->channel, AudioMixer::ATTRIB_PAN, value));
    EXPECT_FLOAT_EQ(value, -1.0f);
    const double quiet = rms(pull(0.5), 0.4, 0.5);
    EXPECT_GT(quiet, 0.0) << "the second channel plays on";
    // stop clears channel at once, while the audio keeps fading for a little longer.
    looping.stop(0.1);
    EXPECT_EQ(looping.channel, nullptr);
    EXPECT_LT(rms(pull(0.5), 0.3, 0.5), 1e-4) << "both channels have faded out";
}

TEST_F(EffectSpriteSoundTest, TheServerPlaysNoBeamSound)
{
    // With a ReplicaServer scoped as the running role, update opens no channel.
    HostWorld world;
    ReplicaServer server;
    RoleScope running(server);
    LoopingSound looping;
    looping.update(&sound(u"beam"), {0, 0, 0}, 0.0, 0.0f);
    EXPECT_EQ(looping.channel, nullptr);
}
