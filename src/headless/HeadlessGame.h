#pragma once
// The game as qz7 is put together, with no window, no graphics card and no
// sound card: the program's own start-up and assembly, headless, up to its main
// menu (the engine, the game-wide object, the loader's complete tables over
// the built archives, the start-up screens), which installs what a game
// runs on (the game's controller, the ships' weapons, launcher and ring, the
// pause menu, the chat line, the story overlays); then a whole networked
// game in this one process on those parts, the game's own server and
// client roles over the emulated loopback, each client's world shown and
// sounded through the client presentation. An unknown sound or picture is
// the same fatal error as in qz7. The game simulator plays it to its end.

#include "headless/LoopbackWorld.h"
#include "shell/ClientPresentation.h"
#include "shell/ProgramPlatform.h"

#include <functional>
#include <string>

class HeadlessProgram {
public:
    // Makes the headless platform with the program's start-up and assembles
    // the game as qz7 does; draws on the platform's recording device, or on
    // the one given.
    explicit HeadlessProgram(GraphicsBackend* device = nullptr);
    // Closes the program as its window's close does.
    ~HeadlessProgram();

    // Steps the program until its main menu is on top, each start-up screen
    // let go as soon as it shows, as a player clicking through them, the
    // current profile named playerName; empty, or why it did not get there.
    // afterEachFrame, when given, runs after every frame of the start-up.
    std::string startToMainMenu(const char* playerName, const std::function<void()>& afterEachFrame = {});
    // One turn of the program's loop, then the sound card takes the frame's
    // sound; false once the program has asked to close. The drawing device
    // holds what this frame drew, and nothing of the frames before.
    bool frame();
    // The turn alone, for a caller that pulls the sound itself.
    bool turn();
    // The end of a frame that the caller stepped itself (a world's roles
    // ticked directly): the sound card takes the frame's sound and the
    // drawing device forgets what was drawn, as a screen does. Over a whole
    // game a record of every draw would grow to hundreds of megabytes, and
    // the frame that happened to enlarge it would stall.
    void finishSteppedFrame();
    // The sound card takes 10 ms of the mixer's output; its loudness (root
    // mean square of the samples, 0 while nothing plays).
    double pullSound();

    // What the program runs on, made by the program's start-up: the
    // headless window, the recording device, the speakers and the clock.
    ProgramPlatform platform;
    // The loudness of the sound the last frame took.
    double lastLoudness = 0.0;

private:
    void forgetDrawing();

    bool bOpen = false;
};

// The loopback world on the game's own roles and presentation; needs a
// program started to its main menu.
class HeadlessGameWorld : public LoopbackWorld {
public:
    HeadlessGameWorld(int clients, int32_t gameType, LineConditions line);
    ~HeadlessGameWorld() override;

protected:
    std::unique_ptr<Server> makeServer(int32_t type, int32_t maxClients) override;
    std::unique_ptr<Client> makeClient(int32_t type, std::u16string name) override;

private:
    ClientPresentation presentation;
};
