/*
 * Builds a titled panel: the constructor gives the renderable a stretchable frame of the button
 * sprite as its skin, and render draws that skin and then the title near its top.
 */
#include "shell/ButtonFrame.h"

#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/FrameQuad.h"

namespace {

// The title's baseline stands this far below the frame's top edge.
constexpr float kTitleDrop = 30.0f;

}  // namespace

FrameQuad* ButtonFrame::makePanelFrame(bool bHighlighted)
{
    auto* source = static_cast<Quad*>(
        ResourceManager::active()->find(true, bHighlighted ? u"gui-game-button:2" : u"gui-game-button:0"));
    // The caller takes the new frame; the constructor hands it to the renderable and marks it
    // owned.
    auto* frame = new FrameQuad(source);
    frame->setBorders(25, 20, 20, 25);
    return frame;
}

ButtonFrame::ButtonFrame(float x, float y, float z, float width, float height, bool bHighlighted,
                         std::u16string title)
    : title(std::move(title))
{
    FrameQuad* frame = makePanelFrame(bHighlighted);
    frame->setSize(width, height);
    setPlacement(frame, nullptr, nullptr, nullptr, nullptr);
    bOwnsSkin = true;
    setPosition({x, y, z});
}

void ButtonFrame::render()
{
    if (bHidden)
        return;
    Renderable::render();
    if (title.empty())
        return;
    auto* font = static_cast<FontQuad*>(ResourceManager::active()->find(true, u"fontMedium"));
    // The title sits half the frame's height above the centre, less kTitleDrop: a frame 140 high
    // puts it 40 above the centre.
    font->drawText({position.x, position.y + pSkin->height / 2.0f - kTitleDrop, position.z}, kTitleColour, 20,
                   title);
}
