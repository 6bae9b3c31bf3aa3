#pragma once
// The writer of a recorded game: what one client receives, in the form the
// playback reads (see NetPlayback). The header is written with the first
// payload, from the receiving role as it stands just before that payload
// runs (its host id, tick period and generator), so that a playback that
// restores them and replays every payload in order rebuilds the same world.
//
// The file is written in place as the game goes, each record handed to the
// system as soon as it is written, so that a game that crashes leaves its
// own recording behind, up to the crash, for the replay. The previous
// recording stays until the new one holds its header and first record on
// disk: those are written beside it, made durable, and renamed over it; the
// later records are appended in place. A write that fails (a full disk) cuts
// the file back to its last whole record and ends the recording there, so
// that it still plays to that record.
//
// One game records at a time in a data folder: the recorder holds the
// folder's lock from its first payload to its end, and a second game on the
// same folder (another program, or the same one) finds it held and goes
// unrecorded, saying so in its log. The replay plays
// the one recording of that name, so a second file under another name would
// never be played; the game that started first keeps its recording whole.
//
// Nothing here ever stops the game; a recording that cannot be written is
// only logged.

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
    // Takes the lock and opens the new recording beside the old one; false,
    // logged, when another game records here or the file cannot be made.
    bool open();
    // Each writes its part and returns the number of its bytes.
    uint32_t writeHeader(const NetRole& receiver);
    uint32_t writeRecord(const Packet& payload, double arrival);
    // A write failed: the file is cut back to its last whole record, or
    // never took its name, and the recording ends.
    void endAtLastWholeRecord();

    std::u16string fileName;
    std::unique_ptr<FileStream> stream;
    int lock = -1;
    // The length of the file up to its last whole record.
    uint32_t wholeBytes = 0;
    // The recording has ended, or never began: the game goes on unrecorded.
    bool bEnded = false;
};
