#pragma once
// The game-wide object, as the window's idle step sees it: the game makes it
// right after the engine and deletes it just before the engine. The engine
// stands below the game, so the game installs the function that makes it.

#include <memory>
#include <string>

class ContextManager;

class GameWideObject {
public:
    virtual ~GameWideObject() = default;

    // The screen stack every frame runs on; null until the game has made it.
    virtual ContextManager* rootScreen() const = 0;
    // A page or file to open once the game has closed; empty for none.
    virtual std::u16string exitPath() const = 0;

    // Makes the game-wide object on the engine just built and runs its first
    // start-up phase.
    using Maker = std::unique_ptr<GameWideObject> (*)();
    static void setMaker(Maker maker);
    static Maker maker();
};
