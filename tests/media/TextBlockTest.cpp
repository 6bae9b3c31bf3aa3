/*
 * Tests of TextBlock, which splits a prototype TextLabel's text into one child label per coloured
 * segment and line within a given width. The block places the lines by the prototype's alignment
 * flags and copies the prototype's display settings to each label. It ends with its last label
 * when the prototype would end. Placed captures each child label's text, position and colour, so a
 * whole block compares in one EXPECT_EQ.
 */
#include "media/TextBlock.h"

#include "media/FontQuad.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"

#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Placed {
    std::u16string text;
    float x;
    float y;
    uint32_t colour;
    // Defaulted equality lets whole lists of labels compare member by member.
    bool operator==(const Placed&) const = default;
};

// Lets googletest print a Placed in failure messages; each UTF-16 unit is narrowed to one char,
// which keeps the ASCII text here readable.
void PrintTo(const Placed& placed, std::ostream* out)
{
    *out << '"' << std::string(placed.text.begin(), placed.text.end()) << "\" at " << placed.x << "," << placed.y
         << " " << std::hex << placed.colour;
}

// Every glyph 5 x 10 with one pixel of spacing: a letter takes 6 units, a
// space 4; lines are 10 apart.
class TextBlockTest : public testing::Test {
protected:
    TextBlockTest() { fixture.loadUniformFont(font, {5, 10}); }

    static std::vector<Placed> labelsOf(const TextBlock& block)
    {
        std::vector<Placed> labels;
        // Walks the block's children through pNext, taking each child as a TextLabel.
        for (auto* label = static_cast<const TextLabel*>(block.getFirstChild()); label;
             label = static_cast<const TextLabel*>(label->pNext))
            labels.push_back({label->text, label->position.x, label->position.y, label->color});
        return labels;
    }

    FontFixture fixture;
    FontQuad font;
};

}  // namespace

TEST_F(TextBlockTest, OneLabelPerSegmentLineUnderLine)
{
    struct Case {
        int32_t flags;
        std::vector<Placed> labels;
    };
    // "ab cd" in 12 units: the lines "ab" and "red cd", each 12 wide, 20 high in all.
    const Case cases[] = {
        {0, {{u"ab", 100, 50, 0xFF808080}, {u"cd", 100, 40, 0xFFFF0000}}},
        {TextAlignment::CENTER, {{u"ab", 94, 50, 0xFF808080}, {u"cd", 94, 40, 0xFFFF0000}}},
        {TextAlignment::RIGHT, {{u"ab", 88, 50, 0xFF808080}, {u"cd", 88, 40, 0xFFFF0000}}},
        {TextAlignment::VCENTER, {{u"ab", 100, 60, 0xFF808080}, {u"cd", 100, 50, 0xFFFF0000}}},
        {TextAlignment::BOTTOM, {{u"ab", 100, 70, 0xFF808080}, {u"cd", 100, 60, 0xFFFF0000}}},
    };
    for (const Case& c : cases) {
        TextLabel prototype({100, 50, 0}, u"ab \u001E{ff0000}cd", &font, 0xFF808080);
        prototype.flags = c.flags;
        const TextBlock block(prototype, 12);
        EXPECT_EQ(labelsOf(block), c.labels) << c.flags;
        EXPECT_EQ(block.width, 12.0f);
        EXPECT_EQ(block.height, 20.0f);
    }
}

TEST_F(TextBlockTest, SegmentsOfALineFollowEachOther)
{
    TextLabel prototype({0, 0, 0}, u"ab\u001E{00ff00}cd\u001E{000001}e", &font, 0xFFFFFFFF);
    prototype.flags = 0;
    const TextBlock block(prototype, 100);
    // Segments on one line sit side by side: "ab" is 12 wide, so "cd" starts at 12 and "e" at 24.
    const std::vector<Placed> expected = {
        {u"ab", 0, 0, 0xFFFFFFFF}, {u"cd", 12, 0, 0xFF00FF00}, {u"e", 24, 0, 0xFFFFFFFF}};
    EXPECT_EQ(labelsOf(block), expected);
}

TEST_F(TextBlockTest, LabelsTakeThePrototypesLifeAndDrawFromTheirCorner)
{
    TextLabel prototype({0, 0, 0}, u"ab cd", &font, 0xFFFFFFFF);
    prototype.bShadow = false;
    prototype.bDeleteWhenDone = false;
    prototype.delay = 0.5;
    prototype.lifetime = 3.0;
    prototype.fadeIn = 0.25;
    prototype.fadeOut = 0.75;
    // Every label copies the prototype's font, shadow, deletion and timing settings, and the
    // block's bDeleteWhenEmpty follows the prototype's bDeleteWhenDone.
    const TextBlock block(prototype, 12);
    EXPECT_FALSE(block.bDeleteWhenEmpty);
    for (auto* label = static_cast<const TextLabel*>(block.getFirstChild()); label;
         label = static_cast<const TextLabel*>(label->pNext)) {
        EXPECT_EQ(label->flags, 3);
        EXPECT_EQ(label->pFont, &font);
        EXPECT_FALSE(label->bShadow);
        EXPECT_FALSE(label->bDeleteWhenDone);
        EXPECT_EQ(label->delay, 0.5);
        EXPECT_EQ(label->lifetime, 3.0);
        EXPECT_EQ(label->fadeIn, 0.25);
        EXPECT_EQ(label->fadeOut, 0.75);
    }
}

TEST_F(TextBlockTest, BlockDiesWithItsLastLabelWhenThePrototypeWouldHave)
{
    for (bool bDeleteWhenDone : {true, false}) {
        TextLabel prototype({0, 0, 0}, u"ab cd", &font, 0xFFFFFFFF);
        prototype.bDeleteWhenDone = bDeleteWhenDone;
        prototype.lifetime = 0.25;
        TextBlock block(prototype, 12);
        EXPECT_EQ(block.bDeleteWhenEmpty, bDeleteWhenDone);
        // Up to four ticks of 0.125 s, 0.5 s in all, which is twice the 0.25 s lifetime; the loop
        // stops as soon as the block is dead.
        for (int i = 0; i < 4 && !block.bDead; ++i)
            block.tick(0.0, 0.125);
        // Labels that delete themselves when done leave the block empty, so it dies; labels that
        // stay keep the block alive with its children.
        EXPECT_EQ(block.bDead, bDeleteWhenDone);
        EXPECT_EQ(block.getFirstChild() == nullptr, bDeleteWhenDone);
    }
}
