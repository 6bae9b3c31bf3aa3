#pragma once
// A node of the game controller's collision lists: a weak link to one hit
// circle. A circle that dies clears the link; walks skip empty references.

#include "core/KivBase.h"
#include "core/ObjectLink.h"

class HitCircle;

class ComponentRef : public KivBase {
public:
    explicit ComponentRef(HitCircle* circle);
    // The circle, or null once it has gone.
    HitCircle* circle() const;

    ObjectLink link;
};
