/*
 * A text-driven music sequencer. play and playChords parse score tokens through one template,
 * steps, which differs only in how a token becomes a pitch, and append Note records. Tracks must
 * be added before any note that refers to them. render makes each distinct instrument, pitch and
 * length once, mixes every note into a dry bus, an echo send and a room send, then adds the
 * ping-pong echoes and the reverb into the dry bus. renderLoop folds the overhang back onto the
 * start, and renderOnce cuts the result to length and fades it.
 */
#include "Sequencer.h"

#include "Synth.h"
#include "SynthMix.h"
#include "SynthReverb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

// Room for echoes and the reverb to die away after the last note.
constexpr double kEffectTailSeconds = 5.0;

// Splits on spaces and newlines only, and runs of them give no empty tokens: "C4  -\n|" gives
// "C4", "-" and "|". Tabs stay inside tokens.
std::vector<std::string_view> tokens(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n'))
            ++at;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n')
            ++end;
        if (end > at)
            out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// Empty parts are kept: "C4++E4" gives "C4", "" and "E4", and the empty part is later refused as a
// note.
std::vector<std::string_view> split(std::string_view token, char separator)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    for (;;) {
        const size_t end = token.find(separator, at);
        parts.push_back(token.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return parts;
        at = end + 1;
    }
}

[[noreturn]] void refuse(std::string_view what, std::string_view token)
{
    // Messages read as the reason followed by the quoted token.
    throw std::runtime_error(std::string(what) + " \"" + std::string(token) + "\"");
}

// "C" .. "B" with an optional "#" or "b": the pitch class and the length read.
std::pair<int, size_t> pitchClass(std::string_view token)
{
    // Indexed by letter minus 'A'. The wrap at the return makes "Cb" 11 and "B#" 0. Only one
    // accidental is read.
    static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.empty() || token[0] < 'A' || token[0] > 'G')
        refuse("not a note name", token);
    int pc = kNatural[token[0] - 'A'];
    size_t used = 1;
    if (token.size() > 1 && (token[1] == '#' || token[1] == 'b')) {
        pc += token[1] == '#' ? 1 : -1;
        used = 2;
    }
    return {(pc + 12) % 12, used};
}

int noteNumber(std::string_view token)
{
    const auto [pc, used] = pitchClass(token);
    const std::string_view octave = token.substr(used);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8')
        refuse("not a note", token);
    // Exactly one octave digit, 0 to 8, may follow. 12 * (octave + 1) + class makes C4 60, A4 69
    // and F#3 54.
    return 12 * (octave[0] - '0' + 1) + pc;
}

// A drum hit's loudness, or 0 when the token is none.
double drumVelocity(std::string_view token)
{
    // Any other token returns 0 and is treated as a pitch by the caller.
    if (token == "X")
        return 1.0;
    if (token == "x")
        return 0.78;
    if (token == "o")
        return 0.45;
    return 0.0;
}

// The echo: repeats alternate between the sides and lose a little of their
// top each time round, as tape echoes do.
std::vector<float> pingPong(const std::vector<float>& send, size_t delayFrames, double feedback)
{
    // Two ring buffers of delayFrames frames each, walked by at, so delayFrames must be at least
    // 1. The send, summed to mono, enters the left line. The left output crosses into the right
    // line, and the right output feeds back into the left, so repeats land left, then right, then
    // left, one delay apart. Only the echoes are returned, at the send's length. An odd last
    // sample stays zero.
    std::vector<float> left(delayFrames, 0.0f), right(delayFrames, 0.0f);
    std::vector<float> wet(send.size());
    float softLeft = 0.0f, softRight = 0.0f;
    size_t at = 0;
    for (size_t i = 0; i + 1 < send.size(); i += 2) {
        const float outLeft = left[at];
        const float outRight = right[at];
        // A one-pole low-pass filter that halves the gap each frame, taking some of the top off
        // every repeat.
        softLeft += 0.5f * (outLeft - softLeft);
        softRight += 0.5f * (outRight - softRight);
        left[at] = 0.5f * (send[i] + send[i + 1]) + float(feedback) * softRight;
        right[at] = float(feedback) * softLeft;
        wet[i] = outLeft;
        wet[i + 1] = outRight;
        at = (at + 1) % delayFrames;
    }
    return wet;
}

}  // namespace

Sequencer::Sequencer(double beatsPerMinute) : tempo(beatsPerMinute) {}

int Sequencer::addTrack(const Track& track)
{
    tracks.push_back(track);
    // The returned index is the track argument to note, play and playChords; the first track is 0.
    return int(tracks.size()) - 1;
}

void Sequencer::setEcho(double beats, double feedback)
{
    echoBeats = beats;
    echoFeedback = feedback;
}

void Sequencer::setReverb(double size, double damping, double level)
{
    roomSize = size;
    roomDamping = damping;
    roomLevel = level;
}

void Sequencer::note(int track, double beat, double beats, int pitch, double velocity)
{
    // Only the track is checked; pitch, timing and velocity are taken as given.
    if (track < 0 || size_t(track) >= tracks.size())
        throw std::runtime_error("a note on a track that does not exist");
    notes.push_back({track, beat, beats, pitch, velocity});
}

template <class Pitches>
double Sequencer::steps(int track, double startBeat, double stepBeats, std::string_view text, Pitches pitchesOf)
{
    double beat = startBeat;
    // The notes of the last sounding token, which "-" lengthens.
    size_t firstHeld = notes.size(), endHeld = notes.size();
    for (std::string_view token : tokens(text)) {
        if (token == "|")
            continue;
        if (token == "-") {
            for (size_t k = firstHeld; k < endHeld; ++k)
                notes[k].beats += stepBeats;
        } else if (token == ".") {
            firstHeld = endHeld = notes.size();
        } else {
            firstHeld = notes.size();
            for (std::string_view part : split(token, '+')) {
                const double velocity = drumVelocity(part);
                if (velocity > 0.0)
                    note(track, beat, stepBeats, 60, velocity);
                else
                    note(track, beat, stepBeats, pitchesOf(part));
            }
            endHeld = notes.size();
        }
        beat += stepBeats;
    }
    return beat;
}

double Sequencer::play(int track, double startBeat, double stepBeats, std::string_view text, int transpose)
{
    return steps(track, startBeat, stepBeats, text,
                 [transpose](std::string_view token) { return noteNumber(token) + transpose; });
}

double Sequencer::playChords(int track, double startBeat, double stepBeats, std::string_view chords,
                             double chordBeats, std::string_view pattern, int lowestRoot)
{
    // Bar lines do not count as steps. The pattern must divide chordBeats a whole number of times,
    // at least once: 8 steps of 0.5 make 4 beats, so chordBeats 8 gives 2 repeats, while 6 gives
    // 1.5 and is refused.
    size_t patternSteps = 0;
    for (std::string_view token : tokens(pattern))
        patternSteps += token == "|" ? 0 : 1;
    const double patternBeats = double(patternSteps) * stepBeats;
    const double repeats = patternBeats > 0.0 ? chordBeats / patternBeats : 0.0;
    if (patternSteps == 0 || std::fabs(repeats - std::round(repeats)) > 1e-9 || repeats < 1.0)
        refuse("a chord pattern that does not fill its chord", pattern);
    double beat = startBeat;
    for (std::string_view symbol : tokens(chords)) {
        const Chord chord = parseChord(symbol, lowestRoot);
        for (int r = 0; r < int(std::round(repeats)); ++r) {
            // A silent chord plays nothing but still advances the beat by chordBeats.
            if (chord.bSilent)
                continue;
            steps(track, beat + r * patternBeats, stepBeats, pattern,
                  [&chord](std::string_view token) { return degreeOf(chord, token); });
        }
        beat += chordBeats;
    }
    return beat;
}

Sequencer::Chord Sequencer::parseChord(std::string_view symbol, int lowestRoot)
{
    Chord chord;
    if (symbol == ".")
        return chord;
    const auto [pc, used] = pitchClass(symbol);
    chord.bSilent = false;
    // Puts the root in lowestRoot to lowestRoot + 11. The inner % can be negative, hence the + 12.
    // With lowestRoot 52 and "C", (0 - 52) % 12 is -4, which becomes 8, giving root 60.
    chord.root = lowestRoot + ((pc - lowestRoot) % 12 + 12) % 12;
    struct Quality {
        std::string_view name;
        int third, fifth, seventh;
    };
    static constexpr Quality kQualities[] = {
        {"", 4, 7, 11},    {"m", 3, 7, 10},    {"7", 4, 7, 10},    {"m7", 3, 7, 10}, {"maj7", 4, 7, 11},
        {"dim", 3, 6, 9},  {"aug", 4, 8, 11},  {"sus2", 2, 7, 10}, {"sus4", 5, 7, 10}, {"5", 7, 7, 12},
    };
    // The text after the letter and accidental must equal a quality name exactly. "" is a major
    // triad whose "7" is the major seventh, and "5" sets the third to the fifth and the seventh to
    // the octave.
    for (const Quality& quality : kQualities) {
        if (symbol.substr(used) == quality.name) {
            chord.third = quality.third;
            chord.fifth = quality.fifth;
            chord.seventh = quality.seventh;
            return chord;
        }
    }
    refuse("not a chord", symbol);
}

int Sequencer::degreeOf(const Chord& chord, std::string_view token)
{
    int octave = 0;
    size_t at = 0;
    // Each leading "^" or "_" moves an octave, and exactly one digit must follow. For a minor
    // chord on 57, "^3" gives 72 and "_5" gives 52.
    for (; at < token.size() && (token[at] == '^' || token[at] == '_'); ++at)
        octave += token[at] == '^' ? 12 : -12;
    if (at + 1 != token.size())
        refuse("not a chord tone", token);
    int interval = 0;
    switch (token[at]) {
    case '1': interval = 0; break;
    case '2': interval = 2; break;
    case '3': interval = chord.third; break;
    case '4': interval = 5; break;
    case '5': interval = chord.fifth; break;
    case '6': interval = 9; break;
    case '7': interval = chord.seventh; break;
    case '8': interval = 12; break;
    case '9': interval = 14; break;
    default: refuse("not a chord tone", token);
    }
    return chord.root + interval + octave;
}

size_t Sequencer::framesOf(double beats) const
{
    // Rounded to the nearest frame. At 120 beats a minute one beat is 0.5 s, so framesOf(1) is
    // half of Synth::kRate.
    return size_t(std::llround(beats * secondsPerBeat() * Synth::kRate));
}

std::vector<float> Sequencer::render(size_t frames) const
{
    // Songs repeat their notes a lot; each distinct one is made once.
    std::map<std::tuple<SynthInstrument::Kind, int, size_t>, std::vector<float>> made;
    std::vector<float> dry, echoSend, roomSend;
    // Buses are interleaved stereo, two floats a frame, with five seconds of tail beyond the
    // requested frames.
    const size_t total = frames + size_t(kEffectTailSeconds * Synth::kRate);
    for (std::vector<float>* bus : {&dry, &echoSend, &roomSend})
        bus->assign(2 * total, 0.0f);
    for (const Note& n : notes) {
        const Track& track = tracks[size_t(n.track)];
        const size_t length = framesOf(n.beats);
        // Velocity and track gain are applied while mixing, so notes differing only in loudness
        // share one rendering made at full level.
        auto key = std::make_tuple(track.instrument, n.pitch, length);
        auto found = made.find(key);
        if (found == made.end()) {
            const double seconds = double(length) / Synth::kRate;
            found = made.emplace(key, SynthInstrument::play(track.instrument, Synth::noteFrequency(n.pitch), seconds,
                                                            1.0))
                        .first;
        }
        const size_t at = framesOf(n.beat);
        const double gain = track.gain * n.velocity;
        SynthMix::addPanned(dry, found->second, at, gain, track.pan);
        if (track.echo > 0.0)
            SynthMix::addPanned(echoSend, found->second, at, gain * track.echo, track.pan);
        if (track.reverb > 0.0)
            SynthMix::addPanned(roomSend, found->second, at, gain * track.reverb, track.pan);
    }
    // Notes ringing past the tail make every bus longer; they must agree.
    const size_t longest = std::max({dry.size(), echoSend.size(), roomSend.size()});
    for (std::vector<float>* bus : {&dry, &echoSend, &roomSend})
        bus->resize(longest, 0.0f);
    if (echoFeedback > 0.0) {
        // At least one frame of delay, because pingPong's ring index wraps modulo that length.
        const std::vector<float> echoes = pingPong(echoSend, std::max<size_t>(1, framesOf(echoBeats)), echoFeedback);
        SynthMix::add(dry, echoes, 0.0, 1.0, 2);
        // The echoes sound in the room too.
        SynthMix::add(roomSend, echoes, 0.0, 0.5, 2);
    }
    if (roomLevel > 0.0)
        SynthMix::add(dry, SynthReverb(roomSize, roomDamping).process(roomSend), 0.0, roomLevel, 2);
    // The result can be longer than frames; renderLoop and renderOnce decide what happens to the
    // overhang.
    return dry;
}

std::vector<float> Sequencer::renderLoop(double beats) const
{
    const size_t frames = framesOf(beats);
    std::vector<float> out = render(frames);
    // Renders with the loop's exact length so that wrapLoop can fold everything past it back onto
    // the start.
    SynthMix::wrapLoop(out, 2, frames);
    return out;
}

std::vector<float> Sequencer::renderOnce(double beats, double tailSeconds) const
{
    // 16 beats at 120 beats a minute plus a 2 s tail gives 10 s. The bus is cut to exactly that,
    // and the fade covers at most the last half second.
    const size_t frames = framesOf(beats) + size_t(tailSeconds * Synth::kRate);
    std::vector<float> out = render(frames);
    out.resize(2 * frames);
    SynthMix::fadeOut(out, 2, std::min(0.5, tailSeconds));
    return out;
}
