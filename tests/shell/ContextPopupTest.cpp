#include "shell/ContextPopup.h"

#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "text/Language.h"

#include "support/ScreenStackFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ContextPopupTest : public ScreenFixture {
protected:
    ContextPopupTest() { language.setCurrentLanguage(0); }

    Language language;
};

// The screen stack, for the question it asks before a screen closes on Escape.
class ContextPopupOnStackTest : public ScreenStackFixture {
protected:
    // A button of the pop-up chosen while the pop-up ticks, as a click is.
    static void clickWhileTicking(ContextPopup& popup, int button)
    {
        struct Click : KivBase {
            Click(ContextPopup& popup, int button) : popup(popup), button(button) {}
            void tick(double, double) override { popup.answer(button); }
            ContextPopup& popup;
            int button;
        };
        popup.addChild(new Click(popup, button));
    }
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
        bool bCloseOnAnyKey;
    };
    const Case cases[] = {
        {u"Yes", u"No", 2, false},
        {u"OK", u"", 1, true},
        {u"", u"No", 1, true},
        {u"", u"", 0, true},
    };
    for (const Case& c : cases) {
        ContextPopup popup;
        popup.firstButtonText = c.first;
        popup.secondButtonText = c.second;
        int32_t answer = 7;
        popup.pResult = &answer;
        popup.build();
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(popup.buttonCount, c.buttons);
        EXPECT_EQ(popup.bCloseOnAnyKey, c.bCloseOnAnyKey);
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
        ContextPopup popup;
        popup.secondButtonText = u"No";
        int32_t answer = 7;
        popup.pResult = &answer;
        popup.build();
        popup.answer(button);
        EXPECT_EQ(answer, button);
        EXPECT_TRUE(popup.bFinished);
    }
    ContextPopup unanswered;
    unanswered.build();
    unanswered.answer(0);
    EXPECT_TRUE(unanswered.bFinished) << "no answer pointer: it only ends";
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

TEST_F(ContextPopupOnStackTest, AsksBeforeAScreenClosesOnEscape)
{
    Context asking;
    asking.bConfirmEscape = true;
    stack->appendChild(&asking);
    tickStack(ContextManager::kEscapeKey);
    auto* popup = dynamic_cast<ContextPopup*>(stack->topScreen());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->body, u"Are you sure?");
    EXPECT_EQ(popup->firstButtonText, u"Yes");
    EXPECT_EQ(popup->secondButtonText, u"No");
    EXPECT_EQ(stack->confirmAnswer, -1);
    EXPECT_FALSE(asking.bFinished);

    clickWhileTicking(*popup, 1);  // "No": only the pop-up goes
    tickStack();
    tickStack();
    EXPECT_EQ(stack->topScreen(), &asking);
    EXPECT_FALSE(asking.bFinished);

    tickStack(ContextManager::kEscapeKey);
    clickWhileTicking(*static_cast<ContextPopup*>(stack->topScreen()), 0);  // "Yes"
    tickStack();
    EXPECT_TRUE(asking.bFinished) << "the screen below the question ends";
    EXPECT_EQ(stack->confirmAnswer, -1);
    tickStack();
    EXPECT_TRUE(stack->bQuit);
}

