#pragma once
// The program's own assembly (shell/GameAssembly.h) for as long as it lives,
// taken out again after, also when a test stops early at a failed assertion.

#include "shell/GameAssembly.h"

class AssembledGame {
public:
    AssembledGame() { assembleGame(); }
    ~AssembledGame() { disassembleGame(); }
    AssembledGame(const AssembledGame&) = delete;
    AssembledGame& operator=(const AssembledGame&) = delete;
};
