#pragma once
// The reader of a recorded game: the payloads one client received, each with
// the time it arrived, after a header that restores the receiving role.
// Little-endian throughout:
//
//   0    32    game name, zero-terminated UTF-8 ("QZ7")
//   32   16    version, zero-terminated UTF-8 ("3.79pid")
//   48   4     host id of the recording role
//   52   8     its network tick period (double, seconds)
//   60   4     size of the generator image (2500)
//   64   2500  the role's NetRandom image
//   then records: arrival time (double), payload size n (int32), n bytes
//
// Payloads come back at the recorded pace on the engine's running clock.
//
// A recording is written as the game goes, so that a game that crashes
// leaves itself behind: a file that ends inside its last record is the
// normal end of such a game, and plays up to the cut. Anything else that is
// wrong is damage, and the file is kept aside like every other refused file
// of the player's (see KeptAsideFiles.h), so that the next game records
// afresh: a header cut short, of another game or version, with a tick period
// outside kMinTickPeriod to kMaxTickPeriod or a generator image that no
// generator holds; a record size that is negative or larger than any
// payload; a non-finite time, or one due more than kMaxRecordGap after the
// record before; a payload the role refuses; a folder in the file's place.
// A damaged playback ends where the damage stands.

#include "core/KivBase.h"

#include <cstdint>
#include <memory>
#include <string>

class FileStream;
class NetRandom;
class Packet;
class RoleKeyboard;

class NetPlayback : public KivBase {
public:
    static constexpr int32_t kNameBytes = 32;
    static constexpr int32_t kVersionBytes = 16;
    // Where the header's fields lie; the generator's image follows it.
    static constexpr int32_t kHostIdOffset = 48;
    static constexpr int32_t kTickPeriodOffset = 52;
    static constexpr int32_t kImageSizeOffset = 60;
    static constexpr int32_t kHeaderBytes = 64;
    // A role ticks at most once a frame and at least once a second: periods
    // outside these bounds would spin or stall the role's tick grid.
    static constexpr double kMinTickPeriod = 0.001;
    static constexpr double kMaxTickPeriod = 1.0;
    // A client receives a payload every network tick while it is connected:
    // a record due longer than this after the one before is damage, and
    // waiting for it would stall the playback for good.
    static constexpr double kMaxRecordGap = 60.0;

    // Opens the file for reading; finished until a header has been read.
    explicit NetPlayback(const std::u16string& fileName);
    ~NetPlayback() override;

    // Reads the header into the three arguments; false (and nothing changed,
    // the playback finished) when there is no file, no record, or the header
    // is refused.
    // now is the running clock: the first record is due then.
    bool playbackHeader(uint32_t& hostId, double& tickPeriod, NetRandom& random, double now);
    // The next payload once it is due at time now (the running clock), as a
    // reading packet; null when none is due or the playback has finished.
    std::unique_ptr<Packet> readNext(double now);
    // Ends the playback on damage found in the file, which is then kept aside.
    void refuse(const std::u16string& why);

    bool bFinished = true;
    std::unique_ptr<FileStream> stream;
    double nextTime = 0.0;
    double timeOffset = 0.0;
    // F11 held makes every following record due at once. Not owned.
    RoleKeyboard* pKeyboard = nullptr;

private:
    enum class TimeRead { READ, FILE_ENDS, NOT_A_NUMBER };

    bool readBytes(void* destination, int32_t count);
    // The next record's time.
    TimeRead readTime(double& time);
    // The playback's normal end: the last record, or the cut a crash left.
    void finish(const char16_t* why);

    std::u16string fileName;
    uint32_t position = 0;
    bool bRefused = false;
};
