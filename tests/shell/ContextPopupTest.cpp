#include "shell/ContextPopup.h"

#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "media/Skin.h"
#include "media/TextLabel.h"
#include "shell/ButtonFrame.h"
#include "shell/MenuItemButton.h"
#include "text/Language.h"

#include "support/AssembledGame.h"
#include "support/MenuDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class ContextPopupTest : public testing::Test {
protected:
    // A pop-up with these texts, built, answering into answer.
    ContextPopup* popupOf(const std::u16string& title, const std::u16string& body, const std::u16string& first,
                          const std::u16string& second)
    {
        auto* popup = new ContextPopup;
        popup->title = title;
        popup->body = body;
        popup->firstButtonText = first;
        popup->secondButtonText = second;
        popup->pResult = &answer;
        popup->build();
        return popup;
    }
    FontQuad& font(const char16_t* name) { return *static_cast<FontQuad*>(driver.resources().find(true, name)); }
    // The line advance of the message: the medium font's height and a quarter, whole units.
    float line() { return float(int(float(font(u"fontMedium").fontHeight) * 1.25f)); }
    static ButtonFrame* panelOf(ContextPopup& popup) { return dynamic_cast<ButtonFrame*>(popup.getFirstChild()); }

    // The screen stack asks through the pop-up the assembly installs.
    AssembledGame assembly;
    MenuDriver driver;
    int32_t answer = 7;
};

}  // namespace

// One button per text; a pop-up with fewer than two is dismissed by any key
// or press, and its answer stays -1 then.
TEST_F(ContextPopupTest, BuildOpensTheAnswerAndCountsTheButtons)
{
    struct Case {
        std::u16string first;
        std::u16string second;
        int32_t buttons;
        bool bSkippable;
    };
    const Case cases[] = {
        {u"Yes", u"No", 2, false},
        {u"OK", u"", 1, true},
        {u"", u"No", 1, true},
        {u"", u"", 0, true},
    };
    for (const Case& c : cases) {
        answer = 7;
        std::unique_ptr<ContextPopup> popup(popupOf(u"", u"Hi", c.first, c.second));
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(popup->buttonCount, c.buttons);
        EXPECT_EQ(popup->bSkippable, c.bSkippable);
        EXPECT_EQ(popup->pFirstButton != nullptr, !c.first.empty());
        EXPECT_EQ(popup->pSecondButton != nullptr, !c.second.empty());
    }
}

TEST_F(ContextPopupTest, StartsWithAnOkButtonAndGoesWithTheScreenStack)
{
    ContextPopup popup;
    EXPECT_EQ(popup.firstButtonText, u"OK");
    EXPECT_TRUE(popup.secondButtonText.empty());
    EXPECT_TRUE(popup.bDeleteWhenClosed);
}

TEST_F(ContextPopupTest, AChosenButtonAnswersAndEndsThePopUp)
{
    for (int button : {0, 1}) {
        std::unique_ptr<ContextPopup> popup(popupOf(u"", u"Hi", u"Yes", u"No"));
        popup->answer(button);
        EXPECT_EQ(answer, button);
        EXPECT_TRUE(popup->bFinished);
    }
    ContextPopup unanswered;
    unanswered.build();
    unanswered.answer(0);
    EXPECT_TRUE(unanswered.bFinished) << "no answer pointer: it only ends";
}

// Clicking each button with the pointer: the first answers 0, the second 1,
// and the pop-up leaves the stack.
TEST_F(ContextPopupTest, ClickedButtonsAnswer)
{
    auto* below = driver.open(new ContextMenu);
    for (int button : {0, 1}) {
        answer = 7;
        ContextPopup* popup = driver.open(popupOf(u"", u"Sure?", u"Yes", u"No"));
        driver.frames(2);
        ASSERT_EQ(driver.top(), popup);
        MenuItem* chosen = button == 0 ? driver.findItemCaptioned(u"Yes") : driver.findItemCaptioned(u"No");
        ASSERT_NE(chosen, nullptr);
        driver.click(driver.pointOf(chosen));
        driver.frame();
        EXPECT_EQ(answer, button);
        EXPECT_EQ(driver.top(), below);
    }
}

// Keys reach the buttons too: Right then Return picks "No".
TEST_F(ContextPopupTest, KeysChooseAButton)
{
    driver.open(new ContextMenu);
    ContextPopup* popup = driver.open(popupOf(u"", u"Sure?", u"Yes", u"No"));
    driver.frames(2);
    driver.input().setCursorPosition(driver.pointOf(popup->pFirstButton).x, driver.pointOf(popup->pFirstButton).y,
                                     0);
    driver.tap(ContextMenu::kKeyRight);
    driver.tap(KivInput::kKeyReturn);
    driver.frames(3);
    EXPECT_EQ(answer, 1);
}

TEST_F(ContextPopupTest, EscapeLeavesTheAnswerOpen)
{
    driver.open(new ContextMenu);
    driver.open(popupOf(u"", u"Sure?", u"Yes", u"No"));
    driver.frames(2);
    driver.tap(KivInput::kKeyEscape);
    driver.frame();
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(dynamic_cast<ContextPopup*>(driver.top()), nullptr);
}

// The panel's size from the message, the title and the buttons, with the
// numbers the layout rules give for the game's medium font.
TEST_F(ContextPopupTest, PanelSizes)
{
    const float L = line();
    const float wordHeight = float(font(u"fontMedium").fontHeight);  // one line of message
    struct Case {
        const char* name;
        std::u16string title;
        std::u16string first;
        std::u16string second;
        float width;
        float height;
    };
    const Case cases[] = {
        // One button: a row of L + 50; at least 330 wide.
        {"one button", u"", u"OK", u"", 330.0f, wordHeight + L + 50.0f},
        {"two buttons", u"", u"Yes", u"No", 330.0f, wordHeight + L + 50.0f},
        // No buttons: as wide as high at least, 192 at least.
        {"no buttons", u"", u"", u"", 192.0f, wordHeight},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ContextPopup> popup(popupOf(c.title, u"Hi", c.first, c.second));
        const float width = std::max(c.width, c.height);
        EXPECT_FLOAT_EQ(popup->panelWidth, width) << c.name;
        EXPECT_FLOAT_EQ(popup->panelHeight, c.height) << c.name;
        ButtonFrame* panel = panelOf(*popup);
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_FLOAT_EQ(panel->pSkin->width, width + 100.0f) << c.name;
        EXPECT_FLOAT_EQ(panel->pSkin->height, c.height + 100.0f) << c.name;
    }
}

TEST_F(ContextPopupTest, AShortTitleAndOneWordStillMakeAWidePanel)
{
    std::unique_ptr<ContextPopup> popup(popupOf(u"Note", u"Hi", u"OK", u""));
    const float titleBlock = float(font(u"fontLarge").fontHeight) + line();
    EXPECT_GE(panelOf(*popup)->pSkin->width, 430.0f);
    EXPECT_FLOAT_EQ(popup->panelHeight, float(font(u"fontMedium").fontHeight) + titleBlock + line() + 50.0f);
}

TEST_F(ContextPopupTest, ALongMessageWrapsAt600AndThePanelIsNeverTallerThanWide)
{
    std::u16string body;
    for (int i = 0; i < 60; ++i)
        body += u"wrapping words ";
    std::unique_ptr<ContextPopup> popup(popupOf(u"", body, u"OK", u""));
    EXPECT_LE(popup->panelWidth, std::max(600.0f, popup->panelHeight));
    EXPECT_GE(popup->panelWidth, popup->panelHeight);
    float widest = 0.0f;
    int lines = 0;
    for (KivBase* child = popup->getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* label = dynamic_cast<TextLabel*>(child)) {
            widest = std::max(widest, font(u"fontMedium").measureText(label->text, false).x);
            ++lines;
        }
    EXPECT_LE(widest, 600.0f);
    EXPECT_GT(lines, 3);
}

// Two buttons stand 85 either side of the middle, a lone first button in the
// middle, a lone second button still at +85; all 160 wide, on one row.
TEST_F(ContextPopupTest, ButtonPlaces)
{
    struct Case {
        std::u16string first;
        std::u16string second;
        float firstX;
        float secondX;
    };
    const Case cases[] = {{u"Yes", u"No", -85.0f, 85.0f}, {u"OK", u"", 0.0f, 0.0f}, {u"", u"No", 0.0f, 85.0f}};
    for (const Case& c : cases) {
        std::unique_ptr<ContextPopup> popup(popupOf(u"", u"Hi", c.first, c.second));
        // top = H/2, less one line of message, less a line, then half the row.
        const float y = popup->panelHeight / 2.0f - line() - line() - 25.0f;
        if (popup->pFirstButton) {
            EXPECT_FLOAT_EQ(popup->pFirstButton->position.x, c.firstX);
            EXPECT_FLOAT_EQ(popup->pFirstButton->position.y, y);
            EXPECT_FLOAT_EQ(popup->pFirstButton->frameWidth(), 160.0f);
        }
        if (popup->pSecondButton) {
            EXPECT_FLOAT_EQ(popup->pSecondButton->position.x, c.secondX);
            EXPECT_FLOAT_EQ(popup->pSecondButton->position.y, y);
            EXPECT_FLOAT_EQ(popup->pSecondButton->frameWidth(), 160.0f);
        }
    }
}

// The pop is started when the pop-up first comes to the top (the start is
// stamped with the engine time even where no sound device plays it).
TEST_F(ContextPopupTest, PopsOnItsFirstActivationOnly)
{
    auto* pop = static_cast<Sound*>(driver.resources().find(true, u"pop"));
    ASSERT_EQ(pop->lastPlayTime, 0.0);
    driver.open(new ContextMenu);
    ContextPopup* popup = driver.open(popupOf(u"", u"Hi", u"OK", u""));
    driver.frame();
    const double popped = pop->lastPlayTime;
    EXPECT_GT(popped, 0.0);
    // Covered and uncovered: no second pop.
    auto* cover = driver.open(new ContextMenu);
    driver.frames(5);
    cover->bFinished = true;
    driver.frames(5);
    EXPECT_EQ(driver.top(), popup);
    EXPECT_EQ(pop->lastPlayTime, popped);
}

// The pop-up stands over the screen that opened it: that screen is drawn
// first, whole, then the pop-up's own contents.
TEST_F(ContextPopupTest, DrawsTheScreenBelowFirst)
{
    struct Noting : KivBase {
        Noting(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void render() override { log.push_back(name); }
        std::vector<std::string>& log;
        std::string name;
    };
    std::vector<std::string> log;
    Context stack;
    auto* below = new Context;
    below->addChild(new Noting(log, "below"));
    stack.addChild(below);
    auto* popup = new ContextPopup;
    popup->addChild(new Noting(log, "pop-up"));
    stack.addChild(popup);
    popup->renderFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"below", "pop-up"}));
}

TEST_F(ContextPopupTest, AsksBeforeAScreenClosesOnEscape)
{
    auto* asking = driver.open(new ContextMenu);
    asking->bConfirmEscape = true;
    driver.frame();
    driver.tap(KivInput::kKeyEscape);
    auto* popup = dynamic_cast<ContextPopup*>(driver.top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->body, u"Are you sure?");
    EXPECT_EQ(popup->firstButtonText, u"Yes");
    EXPECT_EQ(popup->secondButtonText, u"No");
    EXPECT_EQ(driver.stack->confirmAnswer, -1);
    EXPECT_FALSE(asking->bFinished);

    driver.click(driver.pointOf(popup->pSecondButton));  // "No": only the pop-up goes
    driver.frame();
    EXPECT_EQ(driver.top(), asking);
    EXPECT_FALSE(asking->bFinished);

    driver.tap(KivInput::kKeyEscape);
    popup = dynamic_cast<ContextPopup*>(driver.top());
    ASSERT_NE(popup, nullptr);
    driver.click(driver.pointOf(popup->pFirstButton));  // "Yes"
    EXPECT_EQ(driver.top(), nullptr) << "the screen below the question ended too";
    EXPECT_TRUE(driver.stack->bQuit);
    EXPECT_EQ(driver.stack->confirmAnswer, -1);
}

// An "OK" box (or one without buttons) goes on either player's fire key or
// on a pointer press, through the screen stack, and leaves the answer at -1;
// a question with two buttons waits for one of them.
TEST_F(ContextPopupTest, AnOkBoxClosesOnAFireKeyOrAPress)
{
    struct Case {
        std::u16string second;
        int key;
        bool bPress;
        bool bCloses;
    };
    const Case cases[] = {
        {u"", 57, false, true},   // first player's fire key
        {u"", 42, false, true},   // second player's fire key
        {u"", 0, true, true},     // a pointer press away from the buttons
        {u"", 28, false, false},  // Return is not a fire key
        {u"No", 57, false, false},
        {u"No", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        Context* below = driver.open(new Context);
        below->bDeleteWhenClosed = true;
        answer = 7;
        ContextPopup* popup = driver.open(popupOf(u"", u"Hi", u"OK", c.second));
        driver.frame();
        ASSERT_EQ(driver.top(), popup);
        if (c.bPress) {
            driver.pointerMove(Vec3{-390.0f, 230.0f, 0.0f});
            driver.frame();
            driver.pointerPress(Vec3{-390.0f, 230.0f, 0.0f});
            driver.frame();
            driver.pointerRelease(Vec3{-390.0f, 230.0f, 0.0f});
        } else {
            driver.tap(c.key);
        }
        driver.frame();
        if (c.bCloses) {
            EXPECT_EQ(driver.top(), below) << "the pop-up is gone";
        } else {
            EXPECT_EQ(driver.top(), popup) << "the pop-up waits for a button";
            popup->bFinished = true;
        }
        EXPECT_EQ(answer, -1);
        EXPECT_FALSE(below->bFinished);
        below->bFinished = true;
        driver.frame();
    }
}
