/*
 * Holds one hit circle through an object link owned by this reference and casts the link's target
 * back when read.
 */
#include "world/ComponentRef.h"

#include "world/HitCircle.h"

ComponentRef::ComponentRef(HitCircle* circle) : link(this)
{
    link.setTarget(circle);
}

HitCircle* ComponentRef::circle() const
{
    return static_cast<HitCircle*>(link.pTarget);
}
