/*
 * Lays out a prototype label's text as a paragraph, then walks its lines and their segments,
 * making one left-placed TextLabel per segment that copies the prototype's look and life settings.
 * Lines are placed downward from the prototype's position, and each line is shifted for the
 * horizontal flags by its own width. tick lets the block end once all its labels are gone.
 */
#include "media/TextBlock.h"

#include "media/FontQuad.h"
#include "media/TextAlignment.h"
#include "media/TextLabel.h"
#include "media/TextLine.h"
#include "media/TextParagraph.h"
#include "media/TextSegment.h"

namespace {

// The labels of a block are placed by their left edge and top.
constexpr int32_t kSegmentFlags = TextAlignment::LEFT_NEAR | TextAlignment::LEFT_FAR;

}  // namespace

TextBlock::TextBlock(const TextLabel& prototype, int32_t maxWidth) : bDeleteWhenEmpty(prototype.bDeleteWhenDone)
{
    FontQuad* font = prototype.pFont;
    const float lineHeight = float(font->fontHeight);
    // The paragraph is a local: it only measures and splits the text, and its lines are read
    // before it goes out of scope.
    const TextParagraph paragraph(font, prototype.text, float(maxWidth), lineHeight);
    width = paragraph.width;
    height = paragraph.height;

    // The vertical flags lift the whole block, truncated to whole pixels. For example, height 45
    // with VCENTER lifts the block by 22.
    float y = prototype.position.y;
    if (prototype.flags & TextAlignment::VCENTER)
        y += float(int32_t(height / 2.0f));
    if (prototype.flags & TextAlignment::BOTTOM)
        y += float(int32_t(height));
    for (auto* line = static_cast<const TextLine*>(paragraph.getFirstChild()); line;
         line = static_cast<const TextLine*>(line->pNext)) {
        float x = prototype.position.x;
        if (prototype.flags & TextAlignment::CENTER)
            x -= float(int32_t(line->width / 2.0f));
        if (prototype.flags & TextAlignment::RIGHT)
            x -= float(int32_t(line->width));
        for (auto* segment = static_cast<const TextSegment*>(line->getFirstChild()); segment;
             segment = static_cast<const TextSegment*>(segment->pNext)) {
            // Segments marked with the label's colour take the prototype's colour; code colours
            // are used as they are.
            const uint32_t colour =
                segment->colour == TextSegment::kLabelColour ? prototype.color : segment->colour;
            auto* label = new TextLabel({x, y, prototype.position.z}, segment->text, font, colour);
            // The segment labels are placed by their left edge, because the block has already
            // applied centring and right alignment.
            label->flags = kSegmentFlags;
            label->bDeleteWhenDone = prototype.bDeleteWhenDone;
            label->bShadow = prototype.bShadow;
            label->delay = prototype.delay;
            label->lifetime = prototype.lifetime;
            label->fadeIn = prototype.fadeIn;
            label->fadeOut = prototype.fadeOut;
            addChild(label);
            x += segment->width;
        }
        // Since y grows upward, each line sits one font height below the one before, which matches
        // the spacing the paragraph was given.
        y -= lineHeight;
    }
}

void TextBlock::tick(double time, double dt)
{
    KivBase::tick(time, dt);
    // Only a block whose prototype was deleted when done can end here. Its labels share that
    // setting, so the block empties once the last of them has died.
    if (bDeleteWhenEmpty && !getFirstChild())
        bDead = true;
}
