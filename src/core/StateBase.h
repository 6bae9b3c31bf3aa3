#pragma once
// The small state machine every tree object carries: a state number, the time
// spent in it, and an optional countdown to a chosen next state.

#include <cstdint>

class PropertyContainer;

class StateBase {
public:
    virtual ~StateBase() = default;

    // Advances the time in state and runs the countdown; time is not used.
    virtual void tickState(double time, double dt);
    // Told after the state changed through the countdown or a requested change.
    virtual void onStateChange() {}
    // Appends "state", "timeInState", "stateLeft" and "stateGoto" to parent.
    virtual void addPropertiesTo(PropertyContainer* parent);

    int32_t state = 0;
    double timeInState = 0;
    double stateLeft = 0;  // <= 0: no change pending
    int32_t stateGoto = 0;
};
