#pragma once
// Turns the first pointer, the virtual cursor and the keyboard into events on
// the object tree, once per frame after the root screen has ticked. It picks
// the object under the pointer, keeps a hovered object that changes when the
// first pointer goes down, and sends leave, enter, click, drag, key and move
// events along the route: the target's ancestors root first (preview), the
// target, then its ancestors nearest first (bubble).

#include "core/ActiveInstance.h"
#include "core/KivBase.h"
#include "core/ObjectLink.h"
#include "core/PointerEvent.h"
#include "media/Vec3.h"

class PointerDispatcher : public KivBase, public ActiveInstance<PointerDispatcher> {
public:
    // A release closer than this to the press, in design units, is a click.
    static constexpr float kClickDistance = 2.0f;
    // Held, Tab picks the object beneath the topmost one.
    static constexpr int kPickBeneathKey = 15;

    PointerDispatcher();
    ~PointerDispatcher() override;

    // One frame of events over the tree under root.
    void dispatch(KivBase* root);
    // Makes object (may be null) the hovered one, with leave and enter events.
    void setHover(KivBase* object);
    // Sends an event of this kind to target (the sender itself when null).
    void sendEvent(int32_t kind, KivBase* sender, KivBase* target);

    KivBase* getHovered() const { return hoveredLink.pTarget; }
    KivBase* getPicked() const { return pickedLink.pTarget; }

    // The virtual cursor when the first pointer last went down.
    Vec3 pressCursor;
    ObjectLink hoveredLink{this};
    ObjectLink pickedLink{this};

private:
    void deliver(PointerEvent& event);
    void sendToHovered(int32_t kind);
};
