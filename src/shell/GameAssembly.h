#pragma once
// The one place the program is put together: the program entry calls it
// before its first idle step, and the whole-program tests, the tools and the
// benchmarks call it on headless devices, so that what they prove is what a
// player runs.
//
// It installs, in the order it shows, every maker and service that a layer
// below the shell reaches up through (the seams, core/Seam.h), and last the
// game-wide object's maker that the engine calls once the window is in
// front. The engine's own services (console, graphics, input, language,
// network) fill their seams while they live; making the main menu connects
// the installed services to the game-wide object; a game installs its
// presentation and profile while it runs and puts back what stood before.

void assembleGame();
// Takes out what assembleGame installed, once the engine is gone.
void disassembleGame();
