#pragma once
// The game as a player starts it, with no window, at its main menu: the
// program's own start-up and assembly, the engine, the loader's tables over
// the built archives and the game-wide object. Made once for the fuzz
// target's whole run, in a data folder of its own; as the process exits the
// program closes as its window's close does, and the folder is removed.

#include "headless/HeadlessGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

class GameAtMainMenu {
public:
    GameAtMainMenu() : dataHome((std::filesystem::temp_directory_path() / "qz7-fuzz-XXXXXX").string())
    {
        if (!mkdtemp(dataHome.data()))
            std::abort();
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        program.emplace();
        if (std::string why = program->startToMainMenu("fuzz"); !why.empty()) {
            std::fprintf(stderr, "the program did not start: %s\n", why.c_str());
            std::abort();
        }
    }
    ~GameAtMainMenu()
    {
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataHome, ignored);
    }

    std::string dataHome;
    std::optional<HeadlessProgram> program;
};

inline HeadlessProgram& gameAtMainMenu()
{
    static GameAtMainMenu game;
    return *game.program;
}
