#pragma once
// The writer of a recorded game: what one client receives, in the form the
// playback reads (see NetPlayback). The header is written with the first
// payload, from the receiving role as it stands just before that payload
// runs (its host id, tick period and generator), so that a playback that
// restores them and replays every payload in order rebuilds the same world.
//
// The file is written in place as the game goes, each record handed to the
// system as soon as it is written, so that a game that crashes leaves its
// own recording behind, up to the crash, for the replay: the previous
// recording is replaced from the first payload on. Nothing here ever stops
// the game; a recording that cannot be written is only logged.

#include <cstdint>
#include <memory>
#include <string>

class FileStream;
class NetRole;
class Packet;

class NetRecorder {
public:
    // Nothing is written until the first payload arrives.
    explicit NetRecorder(std::u16string fileName);
    // Finishes the recording.
    ~NetRecorder();

    // One received payload, whole, with its arrival time on the receiver's
    // running clock; the first also writes the header from the receiver.
    void record(const NetRole& receiver, const Packet& payload, double arrival);
    // Closes the file; false when nothing was recorded or a write failed.
    bool finish();

    int32_t recordCount = 0;

private:
    void writeHeader(const NetRole& receiver);

    std::u16string fileName;
    std::unique_ptr<FileStream> stream;
    // The file could not be opened: the game goes on unrecorded.
    bool bFailed = false;
};
