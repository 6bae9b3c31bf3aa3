#pragma once
// The instruments of the game's music: each turns one note (a pitch, how
// long it is held, how hard it is played) into a mono sound made by the
// synthesiser. Drums take no pitch from the note except the toms.

#include <vector>

class SynthInstrument {
public:
    enum class Kind {
        Bass,       // round saw bass with a closing filter
        PluckBass,  // short, funky, resonant
        SubBass,    // deep sine with a little grit
        Lead,       // bright saw and square with vibrato
        SoftLead,   // flute-like triangle
        Brass,      // swelling saws for fanfares
        Pad,        // slow, wide, detuned saws
        Strings,    // pad with vibrato, brighter
        Choir,      // voice-like "aah" through two formants
        Arp,        // short pulse blips for arpeggios
        Pluck,      // plucked string (Karplus-Strong)
        Bell,       // FM bell
        Kick,
        Snare,
        Clap,
        HiHat,
        OpenHat,
        Crash,
        Tom,
        Shaker,
    };

    // The sound of one note; it may ring on after `seconds`.
    static std::vector<float> play(Kind kind, double frequency, double seconds, double velocity);
};
