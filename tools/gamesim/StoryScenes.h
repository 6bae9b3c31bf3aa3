#pragma once
// The story scenes of a simulated game: the game flow opens them as the
// game does (the shell's overlay stacks, with the scenes' pictures, sounds
// and music the program loaded), the client plays them in simulated time,
// and each scene that ends is printed with where the flow showed it and
// how long it played:
//
//    1234.56 scene FoodDetour: stack 3 after wave 10, played 60.01 s, ended at 1234.56 s
//
// The opening stack comes "at the start", before the first wave.

#include <cstdint>
#include <string>

class LoopbackWorld;
class OverlayStack;

class StoryScenes {
public:
    // After each frame of the world, at the simulated time.
    void afterFrame(LoopbackWorld& world, double simulated);

private:
    // A scene on the client's screen: its stack (by the overlay's UID) and
    // how many scenes that stack still held, itself included.
    struct Showing {
        int32_t overlayUID = 0;
        int32_t scenesLeft = 0;
        bool operator==(const Showing&) const = default;
    };
    static Showing showingOn(LoopbackWorld& world);
    void noteStart(LoopbackWorld& world, double simulated);

    Showing showing;
    std::string sceneName;
    int32_t stackNumber = 0;
    int32_t waveBefore = 0;
    double startedAt = 0.0;
};
