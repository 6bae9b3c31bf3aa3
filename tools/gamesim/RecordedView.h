#pragma once
// The first player's view of a simulated game, recorded as the game records
// it (every payload its client receives, with the time it arrived) and
// played back on a fresh client once the game has stopped. Before the
// recording ends the pilots let go of the fire button and the world is let
// settle, and stay settled while the line goes quiet, so that it stands
// still on every machine: a playback ends with the last payload, where
// nothing is still on its way. It then prints one line:
//
//   the recording played back: alike with the recorded client, score 12345, bosses left 0
//
// or what differs. The viewer must end with the recorded client's world,
// score included, and with no boss left in it.

#include <string>

class LoopbackWorld;
class NetRole;

class RecordedView {
public:
    // Records client 1's view into the file from its first payload on.
    void start(LoopbackWorld& world, const std::string& fileName);
    // Once the game has stopped and the pilots hold fire: lets the world
    // settle, ends the recording, plays it back and compares. The report
    // line, without its end of line; ok tells whether the viewer agreed.
    std::string playBack(LoopbackWorld& world, double recordedSeconds, bool& ok);

private:
    std::u16string fileName;
};
