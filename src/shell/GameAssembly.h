#pragma once
// The one place the program is put together: the program entry calls it
// before its first idle step, and the whole-program tests and benchmarks call
// it on headless devices, so that what they prove is what a player runs.
//
// It installs the maker of the game-wide object, which the engine calls once
// the window is in front. The game-wide object connects the game's services
// as it opens the main menu (the shell's screens, the game flow's controller,
// controls and equipment); the network manager installs what its client
// worlds show and play for the life of each game.

void assembleGame();
// Takes out what assembleGame installed, once the engine is gone.
void disassembleGame();
