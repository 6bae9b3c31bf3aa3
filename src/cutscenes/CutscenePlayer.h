#pragma once
// Plays a stack of scenes one after another: activates the first (its music,
// and the wipe opened), ticks and draws only it, and when it has finished
// closes and destroys it and goes on with the next. The player may skip the
// playing scene: one scene per press of the skip input, however long it is
// held, so a held button does not run through the whole stack.

#include "core/KivBase.h"

#include <deque>

class ContextCutscene;

class CutscenePlayer : public KivBase {
public:
    ~CutscenePlayer() override;

    // Takes the scene; it waits, neither ticked nor drawn, until its turn.
    void append(ContextCutscene* scene);
    // Whether the skip input (any pointer, the fire key) is down this frame;
    // the owner sets it before each tick.
    void setSkipDown(bool down) { bSkipDown = down; }

    void tick(double time, double dt) override;
    void render() override;

    ContextCutscene* playing() const { return scenes.empty() ? nullptr : scenes.front(); }
    bool isFinished() const { return bFinishedAll; }

private:
    std::deque<ContextCutscene*> scenes;
    ContextCutscene* pActivated = nullptr;
    bool bSkipDown = false;
    bool bSkipWasDown = false;
    bool bFinishedAll = false;
};
