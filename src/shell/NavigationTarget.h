#pragma once
// Anything a menu's keys can move the cursor onto: the menu items, and the
// few pictures that stand for a choice without being an item (the career
// medals). A menu registers them and asks each for its navigation points.

#include "media/Renderable.h"

class NavigationTarget : public Renderable {
public:
    // Navigation point index in cursor coordinates; (-1, -1, -1) past the last.
    virtual Vec3 getNavigationPoint(int index) = 0;
};
