#pragma once
// The game's music streams, written as scores for the sequencer: the main
// theme of the menus, three themes for play, the boss battle, the theme of
// the last planet and the victory theme. Each lives in a file of its own
// (GameMusic<Song>.cpp) and is a loop: its end runs on into its start, as
// the game repeats it (the victory theme also plays once through).

#include "Recipes.h"
#include "Sequencer.h"

#include <string>
#include <string_view>

class GameMusic {
public:
    // The average level of every song, dBFS, and the ceiling of its peaks.
    static constexpr double kLevelDb = -16.5;
    static constexpr double kPeakDb = -3.0;
    static constexpr float kQuality = 0.25f;

    static AudioRecipe mainTheme();
    static AudioRecipe ingame1();
    static AudioRecipe ingame2();
    static AudioRecipe ingame3();
    static AudioRecipe bossBattle();
    static AudioRecipe plimStar();
    static AudioRecipe majorWin();

    // Renders `beats` of the song as a seamless loop, levels and encodes it.
    static std::string finishLoop(const Sequencer& song, double beats);
    // `text` written `count` times, for patterns that repeat bar by bar.
    static std::string times(std::string_view text, int count);
};
