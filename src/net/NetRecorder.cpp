/*
 * Writes a recorded game only once payloads arrive. The first record call takes the folder lock,
 * opens the file and writes the header; each call then appends one record. wholeBytes and
 * recordCount advance only after a record is on disk, and endAtLastWholeRecord cuts back to them.
 * finish, also run by the destructor, closes the file and releases the lock.
 */
#include "net/NetRecorder.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Utf8.h"
#include "core/Utf8Field.h"
#include "net/NetPlayback.h"
#include "net/NetRole.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <span>

NetRecorder::NetRecorder(std::u16string fileName) : fileName(std::move(fileName)) {}

NetRecorder::~NetRecorder()
{
    finish();
}

bool NetRecorder::open()
{
    // The lock is on the file's folder, the path up to and including its last slash, or "." when
    // the name has none.
    const std::string path = wideToUtf8(fileName);
    const size_t slash = path.find_last_of('/');
    lock = FileSystem::lockPath(slash == std::string::npos ? "." : path.substr(0, slash + 1));
    // EWOULDBLOCK means another holder has the lock.
    if (lock < 0) {
        if (FileSystem::lastErrorNumber() == EWOULDBLOCK)
            KIV_LOG(u"another game records to %s in this data folder: this game is not recorded", fileName);
        else
            KIV_LOG(u"could not record the game to %s", fileName);
        return false;
    }
    stream = std::make_unique<FileStream>(fileName, FileStream::WRITE);
    if (!stream->isOpen) {
        KIV_LOG(u"could not record the game to %s", fileName);
        stream.reset();
        return false;
    }
    return true;
}

uint32_t NetRecorder::writeHeader(const NetRole& receiver)
{
    static_assert(sizeof(TextField32::bytes) == NetPlayback::kNameBytes);
    static_assert(sizeof(TextField16::bytes) == NetPlayback::kVersionBytes);
    std::array<uint8_t, NetPlayback::kHeaderBytes + NetRandom::kImageBytes> header{};
    const TextField32 name(GAME_NAME);
    const TextField16 version(GAME_VERSION);
    std::copy(std::begin(name.bytes), std::end(name.bytes), header.begin());
    std::copy(std::begin(version.bytes), std::end(version.bytes), header.begin() + NetPlayback::kNameBytes);
    writeLittleEndian32(header.data() + NetPlayback::kHostIdOffset, receiver.hostUID);
    writeLittleEndianDouble(header.data() + NetPlayback::kTickPeriodOffset, receiver.tickPeriod);
    writeLittleEndian32(header.data() + NetPlayback::kImageSizeOffset, uint32_t(NetRandom::kImageBytes));
    receiver.random.writeImage(std::span<uint8_t, NetRandom::kImageBytes>(header.data() + NetPlayback::kHeaderBytes,
                                                                          NetRandom::kImageBytes));
    stream->write(header.data(), int32_t(header.size()));
    return uint32_t(header.size());
}

uint32_t NetRecorder::writeRecord(const Packet& payload, double arrival)
{
    // A record is the arrival time as an 8-byte double, the payload length as 4 bytes, then the
    // payload: a 100-byte payload takes 112 bytes.
    uint8_t fields[12];
    writeLittleEndianDouble(fields, arrival);
    writeLittleEndian32(fields + 8, uint32_t(payload.usedLength()));
    stream->write(fields, int32_t(sizeof fields));
    stream->write(payload.data(), payload.usedLength());
    return uint32_t(sizeof fields) + uint32_t(payload.usedLength());
}

void NetRecorder::record(const NetRole& receiver, const Packet& payload, double arrival)
{
    if (bEnded)
        return;
    const bool bFirst = !stream;
    uint32_t bytes = 0;
    if (bFirst) {
        if (!open()) {
            finish();
            return;
        }
        bytes += writeHeader(receiver);
    }
    bytes += writeRecord(payload, arrival);
    // The first record completes when the file takes its final name over the previous one, and
    // later records when flushed. Either failing ends the recording.
    if (!(bFirst ? stream->takeFinalName() : stream->flush())) {
        endAtLastWholeRecord();
        return;
    }
    // Counted only once written through, so wholeBytes always ends on a record boundary.
    wholeBytes += bytes;
    recordCount++;
}

void NetRecorder::endAtLastWholeRecord()
{
    // With no whole record the file never took its name. Otherwise it is cut to wholeBytes, and if
    // that fails it ends partway into the next record.
    if (recordCount == 0)
        KIV_LOG(u"could not write the recorded game %s: the previous recording stays", fileName);
    else if (stream->cutBackTo(wholeBytes))
        KIV_LOG(u"could not write the recorded game %s: it ends at its record %d", fileName, recordCount);
    else
        KIV_LOG(u"could not write the recorded game %s: it ends inside its record %d", fileName, recordCount + 1);
    finish();
}

bool NetRecorder::finish()
{
    bEnded = true;  // a finished recording takes no more records
    bool bWhole = false;
    // Moving the stream out leaves it null, so a second finish (the destructor's) closes nothing
    // and returns false.
    if (std::unique_ptr<FileStream> closing = std::move(stream)) {
        bWhole = closing->close() && recordCount > 0;
        if (!bWhole && recordCount > 0)
            KIV_LOG(u"could not write the recorded game %s", fileName);
    }
    // Released once the file is closed, so the next game finds it whole.
    FileSystem::releaseLock(lock);
    lock = -1;
    return bWhole;
}
