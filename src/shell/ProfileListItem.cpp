/*
 * Supplies keyboard navigation points for the players list rows, one per profile, and neither
 * ticks nor draws.
 */
#include "shell/ProfileListItem.h"

#include "app/Global.h"
#include "media/Context.h"
#include "shell/ContextPlayers.h"

ProfileListItem::ProfileListItem() : MenuItem(0.0f, 0.0f, 0.0f, u"", u"") {}

Vec3 ProfileListItem::getNavigationPoint(int index)
{
    if (index < 0 || index >= Global::active()->profiles.countProfiles())
        return {-1.0f, -1.0f, -1.0f};
    // Row centres step down from the first row's top: index 2 sits at kFirstRowTop minus 2.5 row
    // heights.
    const Vec3 point{ContextPlayers::kRowLeft,
                     ContextPlayers::kFirstRowTop - ContextPlayers::kRowHeight / 2.0f -
                         ContextPlayers::kRowHeight * float(index),
                     0.0f};
    auto* screen = dynamic_cast<Context*>(getParent());
    return screen ? screen->screenPointFor(point) : point;
}

void ProfileListItem::tick(double, double) {}

void ProfileListItem::render() {}
