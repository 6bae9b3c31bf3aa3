// The end titles: presenter line, title logo and credits through the screens
// the shell installs, on the victory scene's last view; the end at 189 s.

#include "cutscenes/ContextCutsceneTheEnd.h"

#include "CutsceneFixture.h"
#include "app/ShellScreens.h"
#include "support/StandInShellScreens.h"
#include "media/BlendCamera.h"
#include "media/FadingRenderable.h"
#include "media/SoundStream.h"
#include "media/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the shell: a plain fading sprite for the logo, a plain
// screen for the credits, and what was asked.
class EndTitleScreens : public StandInShellScreens {
public:
    // Hands out a new FadingRenderable on each call and keeps the last one in logo, so a test can
    // find it among the scene's props and read the values the scene set on it.
    FadingRenderable* makeTitleLogo() override
    {
        logo = new FadingRenderable;
        return logo;
    }
    // Keeps the text the scene passes as the credits' last line and a new plain Context as the
    // credits screen, so a test can check both the line and where the screen is attached.
    Context* makeEndCredits(const std::u16string& lastLine) override
    {
        creditsLastLine = lastLine;
        credits = new Context;
        return credits;
    }

    // Each stays null until the scene makes its request.
    FadingRenderable* logo = nullptr;
    Context* credits = nullptr;
    std::u16string creditsLastLine;
};

class TheEndTest : public CutsceneFixture {
protected:
    // Walks only the direct children of pProps, in list order, and keeps those of type T. Dead
    // props are not filtered out.
    template <typename T>
    static std::vector<T*> propsOf(ContextCutsceneTheEnd& scene)
    {
        std::vector<T*> found;
        for (KivBase* c = scene.pProps->getFirstChild(); c; c = static_cast<KivBase*>(c->pNext))
            if (auto* prop = dynamic_cast<T*>(c))
                found.push_back(prop);
        return found;
    }

    // Records what the scene asks of the shell. The last test installs nullptr before building its
    // scene so that it plays without a shell.
    EndTitleScreens titles;
};

TEST_F(TheEndTest, PresenterLogoAndCreditsThenTheWipeAt187AndTheEndAt189)
{
    ContextCutsceneTheEnd scene;
    EXPECT_EQ(scene.pMusic, ResourceManager::active()->find(true, u"musicTheme"));
    EXPECT_EQ(scene.pSpeaker, nullptr);
    EXPECT_EQ(scene.blendCamera()->position.x, 5600.0f);
    EXPECT_EQ(scene.blendCamera()->position.z, -400.0f);
    // The scene plays until it ends, up to 200 s. The end must land within 0.011 s of 189.
    EXPECT_NEAR(playToFinish(scene, 200.0), 189.0, 0.011);
    expectTold("title", {{2.0, "Tovanel has presented"}, {6.0, "logo"}, {18.0, "credits ending on The End"}});
    EXPECT_EQ(titles.creditsLastLine, u"The End");
    expectTold("wipe", {{187.0, "1.0"}});
    EXPECT_TRUE(eventsOf("narration").empty());
}

TEST_F(TheEndTest, TitlesStandInTheMiddleOfTheViewFadeAndRemoveThemselves)
{
    ContextCutsceneTheEnd scene;
    // Just past the 2.0 s cue, so the presenter label exists.
    playUntil(scene, scene.time, 2.02);
    const std::vector<TextLabel*> labels = propsOf<TextLabel>(scene);
    ASSERT_EQ(labels.size(), 1u);
    const TextLabel& presenter = *labels[0];
    EXPECT_EQ(presenter.text, u"Tovanel has presented");
    EXPECT_EQ(presenter.position.x, 5600.0f);
    EXPECT_EQ(presenter.position.y, 0.0f);
    // Centred both ways.
    EXPECT_EQ(presenter.flags, 0x15);
    EXPECT_EQ(presenter.lifetime, 3.0);
    EXPECT_EQ(presenter.fadeIn, 0.5);
    EXPECT_EQ(presenter.fadeOut, 0.5);
    EXPECT_FALSE(presenter.bShadow);
    // Only the low 24 bits are compared, so the label must be white whatever its alpha.
    EXPECT_EQ(presenter.color & 0x00FFFFFFu, 0x00FFFFFFu);
    EXPECT_EQ(presenter.pFont, ResourceManager::active()->find(true, u"fontMedium"));
    // The label lives 3 s from 2.0 s, so by 5.5 s it has removed itself.
    playUntil(scene, scene.time, 5.5);
    EXPECT_TRUE(propsOf<TextLabel>(scene).empty());

    playUntil(scene, scene.time, 6.02);
    ASSERT_NE(titles.logo, nullptr);
    EXPECT_EQ(propsOf<FadingRenderable>(scene), std::vector<FadingRenderable*>{titles.logo});
    EXPECT_EQ(titles.logo->position.x, 5600.0f);
    EXPECT_EQ(titles.logo->lifetime, 10.0);
    EXPECT_EQ(titles.logo->fadeIn, 1.0);
    EXPECT_EQ(titles.logo->fadeOut, 1.0);
    // The logo lives 10 s from 6.0 s, so by 17 s it has gone.
    playUntil(scene, scene.time, 17.0);
    EXPECT_TRUE(propsOf<FadingRenderable>(scene).empty());

    // The credits: a child of the scene after the narration layer, on top.
    EXPECT_EQ(titles.credits, nullptr);
    playUntil(scene, scene.time, 18.02);
    ASSERT_NE(titles.credits, nullptr);
    EXPECT_EQ(scene.pTextLayer->pNext, titles.credits);
    EXPECT_EQ(scene.getLastChild(), titles.credits);
    // Ticked with the scene: its own clock runs.
    playUntil(scene, scene.time, 20.02);
    // The credits were made at 18 s, so about 2 s of their own time has passed.
    EXPECT_NEAR(titles.credits->time, 2.0, 0.05);
}

TEST_F(TheEndTest, WithoutAShellThePresenterStillShowsAndTheSceneEnds)
{
    ShellScreens::install(nullptr);
    ContextCutsceneTheEnd scene;
    EXPECT_NEAR(playToFinish(scene, 200.0), 189.0, 0.011);
    expectTold("title", {{2.0, "Tovanel has presented"}});
    // Nothing follows the narration layer, so no credits screen was attached.
    EXPECT_EQ(scene.pTextLayer->pNext, nullptr);
}

}  // namespace
