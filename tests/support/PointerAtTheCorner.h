#pragma once
// The pointer put at the bottom right of the desktop, where a mouse player
// who has just clicked "Save the World" may leave it.

#include "platform/HeadlessWindow.h"

inline void movePointerToTheBottomRight(HeadlessWindow& window)
{
    WindowEvent toCorner;
    toCorner.kind = WindowEvent::MouseMove;
    toCorner.x = float(window.desktop.width - 1);
    toCorner.y = float(window.desktop.height - 1);
    window.queueEvent(toCorner);
}
