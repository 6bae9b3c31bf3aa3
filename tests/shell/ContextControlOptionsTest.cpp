// The controls page and its touch and keyboard pages.
#include "shell/ContextControlOptions.h"

#include "media/KivInput.h"
#include "media/TextBlock.h"
#include "media/TextLabel.h"
#include "shell/ContextKeyboardOptions.h"
#include "shell/ContextPlayerControls.h"
#include "shell/ContextTouchOptions.h"
#include "shell/MenuItemTextSelector.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// item() looks a menu item up by its caption's string id on the driver's screens. When none is
// found, it reports the id as an int.
class ControlsFixture : public testing::Test {
protected:
    MenuItem& item(StringId caption)
    {
        MenuItem* found = driver.findItem(caption);
        EXPECT_NE(found, nullptr) << int(caption);
        return *found;
    }
    // The configuration the screens read and write is the one held by services.
    GameConfiguration& config() { return *services.configuration; }

    MenuDriver driver;
    ShellServicesScope services;
};

class ContextControlOptionsTest : public ControlsFixture {};
class ContextTouchOptionsTest : public ControlsFixture {};
class ContextKeyboardOptionsTest : public ControlsFixture {};

// The texts of the description blocks, top to bottom.
std::vector<std::u16string> descriptionTexts(ContextTouchOptions& page)
{
    std::vector<std::u16string> texts;
    // Each child of pDescriptions is one block. Its TextLabel children are joined with single
    // spaces into one entry, so a block split over several labels reads as one sentence.
    for (KivBase* block = page.pDescriptions->getFirstChild(); block; block = static_cast<KivBase*>(block->pNext)) {
        std::u16string line;
        for (KivBase* label = block->getFirstChild(); label; label = static_cast<KivBase*>(label->pNext))
            if (auto* text = dynamic_cast<TextLabel*>(label))
                line += (line.empty() ? u"" : u" ") + text->text;
        texts.push_back(line);
    }
    return texts;
}

}  // namespace

TEST_F(ContextControlOptionsTest, OpensTheTouchKeyboardAndBothPlayersPages)
{
    // Each sub-page is opened by clicking its item on the controls page and closed with Escape.
    // The frame after Escape lets the page close before the next item is looked up.
    driver.open(new ContextControlOptions);
    driver.frames(2);
    Context* controls = driver.top();
    driver.click(driver.pointOf(&item(STR_DEVICE_TOUCHSCREEN)));
    EXPECT_NE(dynamic_cast<ContextTouchOptions*>(driver.top()), nullptr);
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    driver.click(driver.pointOf(&item(STR_DEVICE_KEYBOARD)));
    EXPECT_NE(dynamic_cast<ContextKeyboardOptions*>(driver.top()), nullptr);
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    driver.click(driver.pointOf(&item(STR_CONTROLS0)));
    EXPECT_NE(dynamic_cast<ContextPlayerControls*>(driver.top()), nullptr);
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    // After the three round trips, the controls page itself must be back on top.
    ASSERT_EQ(driver.top(), controls);

    // The second player's page: the same six controls on the second column.
    driver.click(driver.pointOf(&item(STR_CONTROLS2)));
    ASSERT_NE(dynamic_cast<ContextPlayerControls*>(driver.top()), nullptr);
    MenuItem& left = item(STR_CONTROLSLEFT);
    // Clicking the Left row makes it wait for a key. Key 45 is then held for one frame and
    // released, and three more frames let the binding be stored.
    driver.click(driver.pointOf(&left));
    driver.keyDown(45);
    driver.frame();
    driver.keyUp(45);
    driver.frames(3);
    // keyBinding takes the player first: player 1's first control becomes 45, while player 0's
    // keeps 203.
    EXPECT_EQ(config().keyBinding(1, 0), 45);
    EXPECT_EQ(config().keyBinding(0, 0), 203);
}

TEST_F(ContextTouchOptionsTest, TheDescriptionsFollowTheChosenMethods)
{
    // The default touch setup shows four description blocks.
    auto* page = new ContextTouchOptions;
    driver.open(page);
    driver.frames(2);
    std::vector<std::u16string> texts = descriptionTexts(*page);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], u"Drag a finger anywhere on the screen.");
    EXPECT_EQ(texts[1], u"Your ship copies every move you make.");
    EXPECT_EQ(texts[2], u"Your ship fires all by itself.");
    EXPECT_EQ(texts[3], u"All you have to do is steer!");

    // Navigation point 0 of the control-method selector steps it to method 0, which rewrites the
    // first description.
    driver.click(page->pControlMethodSelector->getNavigationPoint(0));
    EXPECT_EQ(config().controlMethod, 0);
    texts = descriptionTexts(*page);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0], u"Your ship flies to wherever you touch the screen.");

    // Three clicks on navigation point 1 step the firing method up to 3, which leaves three
    // description blocks.
    driver.click(page->pFiringMethodSelector->getNavigationPoint(1));
    driver.click(page->pFiringMethodSelector->getNavigationPoint(1));
    driver.click(page->pFiringMethodSelector->getNavigationPoint(1));
    EXPECT_EQ(config().firingMethod, 3);
    texts = descriptionTexts(*page);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], u"Steer with one finger.");
    EXPECT_EQ(texts[2], u"Touch the screen with a second finger to shoot.");

    // The sensitivity row is a text selector, so valueText gives the choice it shows.
    auto& sensitivity = static_cast<MenuItemTextSelector&>(item(STR_IOS_SENSITIVITY));
    EXPECT_EQ(sensitivity.valueText(), u"Standard");
}

// The in-game menu and emergency rows are shown but never reached by the keys.
TEST_F(ContextKeyboardOptionsTest, TheFixedRowsCannotBeFocusedOrChanged)
{
    auto* page = new ContextKeyboardOptions;
    driver.open(page);
    driver.frames(2);
    auto& sensitivity = static_cast<MenuItemTextSelector&>(item(STR_SENSITIVITY));
    EXPECT_EQ(sensitivity.valueText(), u"Medium");
    // The fixed rows have no menu item, so findItem finds nothing. Their key texts still appear as
    // plain labels on the page.
    EXPECT_EQ(driver.findItem(STR_CONTROLSINGAMEMENU), nullptr);
    EXPECT_EQ(driver.findItem(STR_CONTROLSEMERGENCY), nullptr);
    std::vector<std::u16string> shown;
    for (KivBase* child = page->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* label = dynamic_cast<TextLabel*>(child))
            shown.push_back(label->text);
    EXPECT_NE(std::find(shown.begin(), shown.end(), driver.input().keyNames[1]), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), u"Ctrl-Alt-X"), shown.end());

    // Down from the sensitivity selector goes straight to the back button.
    for (int i = 0; i < 4; ++i)
        driver.tap(ContextMenu::kKeyDown);
    // After four Down taps, the cursor's x is within one unit of the back button, which is found
    // by mapping (80 - edgeX, -edgeY) to the screen.
    const Vec3 cursor = driver.cursor();
    const Vec3 back = page->screenPointFor({80.0f - float(page->edgeX), -float(page->edgeY), 0.0f});
    EXPECT_NEAR(cursor.x, back.x, 1.0f);
    // A default-built GameConfiguration gives the starting keySensitivity, which shows that the
    // Down taps changed nothing.
    const GameConfiguration before;
    EXPECT_EQ(config().keySensitivity, before.keySensitivity);
}
