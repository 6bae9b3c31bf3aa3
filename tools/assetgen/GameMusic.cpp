/*
 * Lists the song recipes in a fixed order and holds the shared steps each song ends with:
 * rendering its loop, mastering it to the common level and peak, and encoding it.
 */
#include "GameMusic.h"

#include "OggWriter.h"
#include "Synth.h"
#include "SynthMix.h"

std::vector<AudioRecipe> gameMusic()
{
    return {GameMusic::mainTheme(), GameMusic::ingame1(),    GameMusic::ingame2(), GameMusic::ingame3(),
            GameMusic::bossBattle(), GameMusic::plimStar(), GameMusic::majorWin()};
}

std::string GameMusic::finishLoop(const Sequencer& song, double beats)
{
    std::vector<float> samples = song.renderLoop(beats);
    SynthMix::master(samples, kLevelDb, kPeakDb);
    return OggWriter::encode(samples, 2, Synth::kRate, kQuality);
}

std::string GameMusic::times(std::string_view text, int count)
{
    std::string out;
    for (int k = 0; k < count; ++k) {
        out += text;
        // A space follows every copy, so joined patterns stay separate tokens; times("a b", 2)
        // gives "a b a b ".
        out += ' ';
    }
    return out;
}
