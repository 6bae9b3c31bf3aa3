#pragma once
// A backdrop that fills the view wherever the camera looks: its skin repeated
// in a grid of skin-sized cells over the part of the plane z = 0 that the
// viewing camera sees, with room for the camera's roll. The star background
// of the story scenes and the title.

#include "media/Quad.h"
#include "media/Renderable.h"

class Camera;

class TiledBackdrop : public Renderable {
public:
    // Nothing while hidden, without a skin or fully transparent; with
    // bHighDetailOnly set, only at high effect detail.
    void render() override;

    // The cells to draw for a camera: the first cell's centre and how many
    // columns and rows, laid out from there by the skin's size.
    struct Grid {
        float firstX = 0.0f;
        float firstY = 0.0f;
        int columns = 0;
        int rows = 0;
    };
    static Grid gridFor(const Camera& camera, float cellWidth, float cellHeight);

    // What each cell draws: the skin's picture inset by half a texel.
    Skin* cellSkin();

    // Drawn only while the detail setting is high.
    bool bHighDetailOnly = false;

private:
    Quad insetCell;
    const Quad* pInsetFrom = nullptr;
};
