/*
 * Advances a state's clock and countdown each tick and exposes the four state fields as properties
 * that point straight at them.
 */
#include "core/StateBase.h"

#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyInt.h"

void StateBase::tickState(double, double dt)
{
    timeInState += dt;
    // Once the countdown reaches zero or below it stays there, so the switch to stateGoto and
    // onStateChange happen once per countdown.
    if (stateLeft > 0) {
        stateLeft -= dt;
        if (stateLeft <= 0) {
            state = stateGoto;
            // Reset after the switch, so the dt of the switching tick is not counted in the new
            // state.
            timeInState = 0;
            onStateChange();
        }
    }
}

void StateBase::addPropertiesTo(PropertyContainer* parent)
{
    parent->addChild(new PropertyInt(u"state", 0, &state));
    parent->addChild(new PropertyDouble(u"timeInState", Property::COMPACT_FLOAT, &timeInState));
    parent->addChild(new PropertyDouble(u"stateLeft", Property::NOT_STREAMED_1, &stateLeft));
    parent->addChild(new PropertyInt(u"stateGoto", Property::NOT_STREAMED_1, &stateGoto));
}
