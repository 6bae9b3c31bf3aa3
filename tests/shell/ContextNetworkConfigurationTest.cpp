// The network wizard's configuration and country pages.
#include "shell/ContextNetworkConfiguration.h"

#include "core/Utf8Field.h"
#include "shell/ContextCountrySelect.h"
#include "shell/CountryTable.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCodeEditBox.h"
#include "shell/MenuItemCountrySelector.h"
#include "shell/MenuItemTextSelector.h"
#include "shell/WorldMap.h"

#include "support/MenuDriver.h"
#include "support/ShellServicesScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Each test gets its own MenuDriver and ShellServicesScope; the pages read and write the
// GameConfiguration that services.configuration points at, so a test can set a field before show()
// and read what the page wrote after any click.
class NetworkPagesFixture : public testing::Test {
protected:
    template <class Page>
    Page* show()
    {
        // The page is heap-allocated and handed to driver.open. The two frames run before the test
        // touches it, and opening alone already writes the configuration (maxPlayers is reset on
        // opening in the first test).
        auto* page = new Page;
        driver.open(page);
        driver.frames(2);
        return page;
    }
    // Rests the pointer on the item and types the characters, one a frame.
    void typeOn(MenuItem& item, const std::u16string& characters)
    {
        // screenPointFor turns the item's position within its page into a screen point. A frame
        // passes before typing so the pointer is over the item when the first character arrives.
        driver.pointerMove(item.findContext()->screenPointFor(item.position));
        driver.frame();
        for (char16_t c : characters) {
            driver.typeCharacter(c);
            driver.frame();
        }
    }
    GameConfiguration& config() { return *services.configuration; }
    // Decodes the code the page stored in the configuration's authorizationCode field, passing 32
    // as the field size, so it can be compared with what the box shows.
    std::u16string storedCode() { return readUtf8Field(config().authorizationCode, 32); }

    MenuDriver driver;
    ShellServicesScope services;
};

class NetConfigTest : public NetworkPagesFixture {};
class CountrySelectTest : public NetworkPagesFixture {};

// Walks the page's children through their pNext links and returns the first code edit box, or
// nullptr if none is found; this is the same walk as itemOf below.
MenuItemCodeEditBox* codeBoxOf(ContextMenu& page)
{
    for (KivBase* child = page.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* box = dynamic_cast<MenuItemCodeEditBox*>(child))
            return box;
    return nullptr;
}

template <class Item>
Item* itemOf(ContextMenu& page)
{
    // Returns the first child of the page whose dynamic type is Item, or nullptr when the chain
    // ends without one.
    for (KivBase* child = page.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        if (auto* item = dynamic_cast<Item*>(child))
            return item;
    return nullptr;
}

}  // namespace

// Trace: type 2 (Cable/ADSL) with maxPlayers 3 opens at 4. Two left presses step the type from 2
// to 1 to 0 (Dial-up) and lower the cap to 2, so raising maxPlayers has no effect. Three right
// presses step 0 to 1 to 2 to 3 (T1/LAN), which allows 4 again, and a left press on maxPlayers
// lowers it to 3.
TEST_F(NetConfigTest, TheConnectionTypeCapsTheMaximumPlayers)
{
    config().connectionType = 2;
    config().maxPlayers = 3;
    auto* page = show<ContextNetworkConfiguration>();
    EXPECT_EQ(config().maxPlayers, 4) << "opening the page resets it to the type's maximum";
    EXPECT_EQ(page->pConnectionTypeItem->valueText(), u"Cable/ADSL");

    // Navigation point 0 is the arrow that lowers the value and point 1 the arrow that raises it.
    driver.click(page->pConnectionTypeItem->getNavigationPoint(0));
    driver.click(page->pConnectionTypeItem->getNavigationPoint(0));
    EXPECT_EQ(config().connectionType, 0);
    EXPECT_EQ(page->pConnectionTypeItem->valueText(), u"Dial-up (56k)");
    EXPECT_EQ(config().maxPlayers, 2);
    driver.click(page->pMaxPlayersItem->getNavigationPoint(1));
    EXPECT_EQ(config().maxPlayers, 2) << "limited to 2";

    for (int i = 0; i < 3; ++i)
        driver.click(page->pConnectionTypeItem->getNavigationPoint(1));
    EXPECT_EQ(page->pConnectionTypeItem->valueText(), u"T1/LAN");
    EXPECT_EQ(config().maxPlayers, 4);
    driver.click(page->pMaxPlayersItem->getNavigationPoint(0));
    EXPECT_EQ(config().maxPlayers, 3);
}

// Trace: in "abcde" the b is refused, and the fourth kept symbol appends a dash, giving "acde-".
// The stored code follows each keystroke. Backspace removes the last symbol, and a new symbol then
// fills the sixteenth place again.
TEST_F(NetConfigTest, TheCodeIsTypedInGroupsOfFour)
{
    auto* page = show<ContextNetworkConfiguration>();
    MenuItemCodeEditBox* box = codeBoxOf(*page);
    ASSERT_NE(box, nullptr);
    typeOn(*box, u"abcde");
    EXPECT_EQ(box->text, u"acde-");
    EXPECT_EQ(storedCode(), u"acde-");
    typeOn(*box, u"f");
    EXPECT_EQ(box->text, u"acde-f");
    typeOn(*box, u"A bo");
    EXPECT_EQ(box->text, u"acde-f") << "upper case, space, b and o change nothing";

    // With the f already typed, these eleven symbols fill the remaining three groups; no dash
    // follows the sixteenth symbol.
    typeOn(*box, u"ghjklmnpqr2");
    EXPECT_EQ(box->text, u"acde-fghj-klmn-pqr2");
    typeOn(*box, u"3");
    EXPECT_EQ(box->text, u"acde-fghj-klmn-pqr2") << "sixteen symbols at most";
    typeOn(*box, u"\b");
    EXPECT_EQ(box->text, u"acde-fghj-klmn-pqr");
    typeOn(*box, u"9");
    EXPECT_EQ(box->text, u"acde-fghj-klmn-pqr9");
    EXPECT_EQ(storedCode(), u"acde-fghj-klmn-pqr9");
}

TEST_F(NetConfigTest, RegroupTable)
{
    struct Case {
        std::u16string typed;
        std::u16string grouped;
    };
    // regroup drops typed dashes ("a-c" becomes "ac"), refused and upper-case letters ("ACDE"
    // becomes empty) and b ("a1b2c3d4" keeps seven symbols, a12c then 3d4). It puts a dash after
    // each full group of four except the last, so "acde" gains a trailing dash but a full sixteen
    // does not.
    const Case cases[] = {{u"", u""},
                          {u"a-c", u"ac"},
                          {u"acde", u"acde-"},
                          {u"acde-fghj-klmn-pqrs", u"acde-fghj-klmn-pqrs"},
                          {u"ACDE", u""},
                          {u"a1b2c3d4", u"a12c-3d4"}};
    for (const Case& c : cases)
        EXPECT_EQ(MenuItemCodeEditBox::regroup(c.typed), c.grouped) << std::string(c.typed.begin(), c.typed.end());
}

TEST_F(NetConfigTest, NextOpensTheCountryPage)
{
    auto* page = show<ContextNetworkConfiguration>();
    // The Next button puts the country page on top of the driver's stack.
    driver.click(driver.pointOf(page->pNextButton));
    EXPECT_NE(dynamic_cast<ContextCountrySelect*>(driver.top()), nullptr);
}

// 240 countries after "not specified", sorted by code, named before the code.
TEST_F(CountrySelectTest, TheListIsSortedByCodeAndNamedFirst)
{
    // The selector is built only to read its maxValue; valueText and recordAt are static and map a
    // list position to a country.
    MenuItemCountrySelector selector(0.0f, 0.0f, 0.0f, u"", u"");
    EXPECT_EQ(MenuItemCountrySelector::valueText(0), u"not specified (--)");
    EXPECT_EQ(MenuItemCountrySelector::valueText(1), u"Andorra (AD)");
    EXPECT_EQ(MenuItemCountrySelector::valueText(240), u"Zimbabwe (ZW)");
    // Each adjacent pair must be strictly increasing, so the 240 codes are in order and none
    // repeats. recordAt turns a list position into an index into countryTable.
    for (int32_t position = 2; position <= 240; ++position) {
        const std::u16string_view before = countryTable[MenuItemCountrySelector::recordAt(position - 1)].code;
        const std::u16string_view here = countryTable[MenuItemCountrySelector::recordAt(position)].code;
        EXPECT_LT(before, here) << position;
    }
    EXPECT_EQ(selector.maxValue, 240);
}

TEST_F(CountrySelectTest, ALetterJumpsToTheNextCountryWithThatCode)
{
    auto* page = show<ContextNetworkConfiguration>();
    auto* selector = itemOf<MenuItemCountrySelector>(*page);
    ASSERT_NE(selector, nullptr);
    // Each letter moves to the next position whose code begins with it: from "not specified", a
    // gives AD, then AE, then AF. Choosing a country also writes its two-letter code, terminated
    // by a zero, and its home point.
    typeOn(*selector, u"a");
    EXPECT_EQ(MenuItemCountrySelector::valueText(config().countryIndex), u"Andorra (AD)");
    typeOn(*selector, u"a");
    EXPECT_EQ(MenuItemCountrySelector::valueText(config().countryIndex), u"United Arab Emirates (AE)");
    typeOn(*selector, u"a");
    EXPECT_EQ(std::string(config().countryCode, 2), "AF");
    EXPECT_EQ(config().countryCode[2], 0);
    // Afghanistan's point: (cos 34.46 sin 69.18, sin 34.46, -cos 34.46 cos 69.18).
    EXPECT_NEAR(config().homeLocation[0], 0.7713f, 1e-3f);
    EXPECT_NEAR(config().homeLocation[1], 0.5657f, 1e-3f);
    EXPECT_NEAR(config().homeLocation[2], -0.2932f, 1e-3f);

    // Among the Z codes the search goes ZA, then one more, then ZW. The fourth z finds no later Z
    // code, so it wraps to the first.
    typeOn(*selector, u"z");
    EXPECT_EQ(std::string(config().countryCode, 2), "ZA");
    typeOn(*selector, u"z");
    typeOn(*selector, u"z");
    EXPECT_EQ(std::string(config().countryCode, 2), "ZW");
    typeOn(*selector, u"z");
    EXPECT_EQ(std::string(config().countryCode, 2), "ZA") << "round again";

    // A letter no code begins with keeps the country and puts the home back on it.
    config().homeLocation[0] = 0.0f;
    typeOn(*selector, u"x");
    EXPECT_EQ(std::string(config().countryCode, 2), "ZA");
    EXPECT_NE(config().homeLocation[0], 0.0f);
}

TEST_F(CountrySelectTest, FinishNeedsAPlaceAndAClickOnTheMapMakesOne)
{
    // The Finish button stays disabled until homeLocation holds a real place.
    auto* page = show<ContextCountrySelect>();
    EXPECT_TRUE(page->pFinishButton->bDisabled) << "(0, 0, -1) is not a place";
    const Vec3 centre = page->screenPointFor(page->pWorldMap->position);
    // A quarter of the map's half-width right and half its half-height up:
    // longitude 45 east, latitude 45 north.
    const float halfWidth = page->pWorldMap->pSkin->width / 2.0f * 0.8f;
    const float halfHeight = page->pWorldMap->pSkin->height / 2.0f * 0.8f;
    driver.click({centre.x + halfWidth / 4.0f, centre.y + halfHeight / 2.0f, 0.0f});
    // Within a pixel of the window.
    EXPECT_NEAR(config().homeLocation[0], 0.5f, 3e-2f);
    EXPECT_NEAR(config().homeLocation[1], 0.7071f, 3e-2f);
    EXPECT_NEAR(config().homeLocation[2], -0.5f, 3e-2f);
    EXPECT_FALSE(page->pFinishButton->bDisabled);
    EXPECT_FALSE(page->bShowMousePointer) << "over the map the crosshair stands for the pointer";
    EXPECT_FALSE(page->pCrosshair->bHidden);

    // Finishing marks the network wizard done and takes the page off the top.
    driver.click(driver.pointOf(page->pFinishButton));
    EXPECT_TRUE(config().bNetworkWizardDone);
    EXPECT_NE(driver.top(), page);
}
