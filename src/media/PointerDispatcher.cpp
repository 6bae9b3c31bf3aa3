/*
 * Each frame, dispatch() picks the object under the pointer, moves the hover onto it only when the
 * first pointer goes down, and then sends click, move, drag and key events to the hovered object.
 * setHover sends leave to the old object, with the new one as related, and then enter to the new
 * one. Two object links keep the hovered and picked objects, and the destructor empties both.
 */
#include "media/PointerDispatcher.h"

#include "core/KivCore.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"

#include <cmath>

namespace {

bool isZero(const Vec3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

float distance(const Vec3& a, const Vec3& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

PointerDispatcher::PointerDispatcher() = default;

PointerDispatcher::~PointerDispatcher()
{
    hoveredLink.setTarget(nullptr);
    pickedLink.setTarget(nullptr);
}

void PointerDispatcher::deliver(PointerEvent& event)
{
    KivBase::deliverEvent(event.target, &event);
}

void PointerDispatcher::sendEvent(int32_t kind, KivBase* sender, KivBase* target)
{
    PointerEvent event;
    event.kind = kind;
    event.sender = sender;
    // A null target sends the event to the sender.
    event.target = target ? target : sender;
    event.dispatcher = this;
    deliver(event);
}

void PointerDispatcher::sendToHovered(int32_t kind)
{
    sendEvent(kind, this, getHovered());
}

void PointerDispatcher::setHover(KivBase* object)
{
    KivBase* old = getHovered();
    // Setting the same object again sends no leave or enter.
    if (object == old)
        return;
    if (old) {
        PointerEvent leave;
        leave.kind = EVENT_LEAVE;
        leave.sender = this;
        leave.target = old;
        leave.dispatcher = this;
        leave.related = object;
        deliver(leave);
    }
    hoveredLink.setTarget(object);
    // A null object ends with nothing hovered and no enter event.
    if (getHovered())
        sendEvent(EVENT_ENTER, this, getHovered());
}

void PointerDispatcher::dispatch(KivBase* root)
{
    KivInput& input = *KivInput::active();

    // Holding the key picks the second object under the pointer instead of the topmost one.
    int skip = input.isKeyDown(kPickBeneathKey) ? 1 : 0;
    pickedLink.setTarget(root->pickObject(skip));

    InputPointer* first = input.getPointer(0);
    if (first && first->bPressed) {
        pressCursor = input.cursor;
        // The hover changes only on a press, so moving with the pointer up keeps events on the
        // object pressed last.
        if (getHovered() != getPicked())
            setHover(getPicked());
    }

    // Each event may change the tree under the pointer: the first pointer is
    // looked up again, never kept across a delivery.
    first = input.getPointer(0);
    // For example, a press at (10, 10) and a release at (11, 11) are about 1.41 apart, under 2, so
    // that counts as a click.
    if (first && first->bReleased && distance(pressCursor, input.cursor) < kClickDistance)
        sendToHovered(EVENT_CLICK);

    if (!isZero(input.cursorMovement)) {
        sendToHovered(EVENT_MOVE);
        first = input.getPointer(0);
        // Drag goes only with movement, and after the move event, since a held pointer that stays
        // still sends nothing.
        if (first && first->bDown)
            sendToHovered(EVENT_DRAG);
    }

    if (input.getPressedKey() != 0 || input.typedCharacter() != 0)
        sendToHovered(EVENT_KEY);
}
