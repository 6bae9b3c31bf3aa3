#pragma once
// One sprite repeated in whole tiles over the view of the screen being drawn:
// the stars behind a game, behind the menus and behind the story scenes. The
// tiles stand still in the world at multiples of the sprite's size, so a
// moving camera makes them stream past. The sprite's origin is its lower left
// corner, so the tiles from the multiple at or below the view's edge onwards
// leave no strip uncovered; a rolling camera's view is covered to the circle
// through its corners.

#include "media/Renderable.h"

class StarfieldLayer : public Renderable {
public:
    // The layer of hyperspace streaks, shown only at high detail.
    bool bHyperspace = false;

    void render() override;
};
