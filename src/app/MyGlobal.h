#pragma once
// The game's own game-wide object: its main menu, and the network game being
// played, which it deletes if it still runs when the game closes.

#include "app/Global.h"

class KivBase;

class MyGlobal : public Global {
public:
    MyGlobal() = default;
    ~MyGlobal() override;

    void openMainMenu() override;

    // Makes the object on the engine just built and runs the pre-loader phase.
    static std::unique_ptr<GameWideObject> make();

    // The network game being played; its own destructor clears this.
    KivBase* pNetManager = nullptr;
};
