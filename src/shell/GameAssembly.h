#pragma once
// The one place the program is put together: the program entry calls it
// before its first idle step, and the whole-program tests, the tools and the
// benchmarks call it on headless devices, so that what they prove is what a
// player runs.
//
// It installs, in the order it shows, every maker and service that a layer
// below the shell reaches up through (the seams, core/Seam.h): first how the
// engine's services are found (its console, graphics, input, pointer
// dispatcher, network and language, each asked for while it lives), last
// the game-wide object's maker that the engine calls once the window is in
// front. Making the main menu connects the installed services to the
// game-wide object; a game installs its presentation and profile while it
// runs and puts back what stood before.

void assembleGame();
// Takes out what assembleGame installed, once the engine is gone.
void disassembleGame();

// The first step of the assembly alone: how the parts below the engine find
// its live services. For what runs those services without the whole program
// (the harness's loopback network, tests and benchmarks of the engine's
// parts), for as long as it lives. It fills only the seams it finds empty
// (what the assembly or a test installed stays), and empties those again as
// it goes.
class EngineServicesConnection {
public:
    EngineServicesConnection();
    ~EngineServicesConnection();
    EngineServicesConnection(const EngineServicesConnection&) = delete;
    EngineServicesConnection& operator=(const EngineServicesConnection&) = delete;

private:
    bool bConsole, bDisplay, bTranslator, bKeyNames, bDispatcher, bRole;
};
