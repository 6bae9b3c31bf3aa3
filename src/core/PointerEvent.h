#pragma once
// The record that pointer, key and link events carry through the object tree.

#include <cstdint>

class KivBase;
class ObjectLink;
class PointerDispatcher;

enum PointerEventKind : int32_t {
    EVENT_LINKCLEARED = 0,
    EVENT_LEAVE = 2,
    EVENT_ENTER = 3,
    EVENT_CLICK = 4,
    EVENT_DRAG = 5,
    EVENT_KEY = 6,
    EVENT_MOVE = 7,
};

struct PointerEvent {
    int32_t kind = EVENT_LINKCLEARED;
    KivBase* sender = nullptr;              // the dispatcher for pointer events; null for link events
    KivBase* target = nullptr;              // the object the event is addressed to
    PointerDispatcher* dispatcher = nullptr;
    ObjectLink* link = nullptr;             // link events: the link that was cleared
    KivBase* related = nullptr;             // leave events: the object that becomes hovered
};
