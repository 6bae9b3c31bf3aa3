/*
 * Plays back a recorded game. The constructor opens the file. playbackHeader checks the header and
 * then hands the caller the recorded host id, tick period and generator. After that, each readNext
 * call returns at most one payload, once its shifted time is due. Damage goes through refuse,
 * which ends the playback and keeps the file aside. A clean end, or a cut left by a crash, goes
 * through finish, which only logs. position counts the bytes consumed, so the end of the file can
 * be told from a cut inside a record.
 */
#include "net/NetPlayback.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
#include "core/KeptAsideFiles.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Utf8.h"
#include "core/Utf8Field.h"
#include "net/NetRandom.h"
#include "net/RoleKeyboard.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

NetPlayback::NetPlayback(const std::u16string& fileName) : fileName(fileName)
{
    auto file = std::make_unique<FileStream>(fileName, FileStream::READ);
    // A file that exists but cannot be opened is refused and kept aside; a missing file is only
    // logged. Either way stream stays null, so every later read fails.
    if (file->isOpen)
        stream = std::move(file);
    else if (isOnDisk(fileName))
        refuse(refusalReason(fileName, u"it cannot be read"));
    else
        KIV_LOG(u"could not open the recorded game %s", fileName);
}

NetPlayback::~NetPlayback() = default;

bool NetPlayback::readBytes(void* destination, int32_t count)
{
    // The sum is taken in 64 bits so it cannot wrap. For example, with a size of 100, position 96
    // and count 8, the sum is 104, so nothing is read and position is unchanged.
    if (!stream || uint64_t(position) + uint64_t(count) > stream->size)
        return false;
    if (stream->read(destination, count) != count)
        return false;
    position += uint32_t(count);
    return true;
}

NetPlayback::TimeRead NetPlayback::readTime(double& time)
{
    uint8_t bytes[8];
    if (!readBytes(bytes, 8))
        return TimeRead::FILE_ENDS;
    time = readLittleEndianDouble(bytes);
    // A non-finite time is damage, which is kept apart from the plain end of the file.
    return std::isfinite(time) ? TimeRead::READ : TimeRead::NOT_A_NUMBER;
}

void NetPlayback::finish(const char16_t* why)
{
    KIV_LOG(u"playback ends: %s", why);
    bFinished = true;
}

void NetPlayback::refuse(const std::u16string& why)
{
    // A second refusal still ends the playback but does not move the file again.
    bFinished = true;
    if (bRefused)
        return;  // already kept aside
    bRefused = true;
    stream.reset();  // closed before it moves
    keepRefusedFileAside(fileName, KeptAsideKind::RECORDING, why);
}

bool NetPlayback::playbackHeader(uint32_t& hostId, double& tickPeriod, NetRandom& random, double now)
{
    if (!stream)
        return false;
    std::array<uint8_t, kHeaderBytes> header{};
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    // A file shorter than the header plus the image is refused before any read.
    if (stream->size < uint32_t(kHeaderBytes + NetRandom::kImageBytes) || !readBytes(header.data(), kHeaderBytes)) {
        refuse(u"its header is cut short");
        return false;
    }
    std::u16string name = readUtf8Field(header.data(), kNameBytes);
    std::u16string version = readUtf8Field(header.data() + kNameBytes, kVersionBytes);
    if (name != GAME_NAME || version != GAME_VERSION) {
        refuse(u"it was recorded by another game or version");
        return false;
    }
    uint32_t recordedHost = readLittleEndian32(header.data() + kHostIdOffset);
    double recordedPeriod = readLittleEndianDouble(header.data() + kTickPeriodOffset);
    int32_t imageSize = int32_t(readLittleEndian32(header.data() + kImageSizeOffset));
    // Written so that a NaN period is refused too.
    if (!(recordedPeriod >= kMinTickPeriod && recordedPeriod <= kMaxTickPeriod)) {
        refuse(u"its tick period is out of range");
        return false;
    }
    // The image is decoded into a local generator, and hostId, tickPeriod and random are assigned
    // only after every check passes. A refused header therefore changes none of the three.
    NetRandom recordedRandom;
    if (imageSize != NetRandom::kImageBytes || !readBytes(image.data(), NetRandom::kImageBytes) ||
        !recordedRandom.readImage(image)) {
        refuse(u"its generator image is damaged");
        return false;
    }
    double firstTime = 0.0;
    switch (readTime(firstTime)) {
    case TimeRead::READ: break;
    // A header followed by no record is a normal end, not damage, so the file is not kept aside.
    case TimeRead::FILE_ENDS: finish(u"it holds no record"); return false;
    case TimeRead::NOT_A_NUMBER: refuse(u"a record's time is not a number"); return false;
    }
    hostId = recordedHost;
    tickPeriod = recordedPeriod;
    random = recordedRandom;
    // The first record is due at once; the later ones keep their spacing.
    bFinished = false;
    // timeOffset maps recorded times onto the running clock. For example, a first time of 12.5
    // with now at 100 gives an offset of 87.5, so a record stamped 12.6 falls due at 100.1.
    timeOffset = now - firstTime;
    nextTime = now;
    return true;
}

std::unique_ptr<Packet> NetPlayback::readNext(double now)
{
    if (!stream || bFinished || nextTime > now)
        return nullptr;
    uint8_t sizeBytes[4];
    if (!readBytes(sizeBytes, 4)) {
        finish(u"the file ends inside a record");
        return nullptr;
    }
    // The size is read as signed, so a word with its top bit set becomes negative and is refused.
    int32_t size = int32_t(readLittleEndian32(sizeBytes));
    if (size < 0 || size > Packet::kDefaultCapacity) {
        refuse(u"a record's size is out of range");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !readBytes(bytes.data(), size)) {
        finish(u"the file ends inside a record");
        return nullptr;
    }
    // The payload is built before the following time is read. A record whose bytes are complete is
    // still returned when that time turns out to be missing or bad.
    std::unique_ptr<Packet> payload = Packet::fromBytes(bytes.data(), size);
    double time = 0.0;
    // The time read here belongs to the next record: the header read the first one, so each record
    // is read as size, bytes, then the following time.
    switch (readTime(time)) {
    case TimeRead::FILE_ENDS:
        // The file ending exactly on a record boundary is the clean end. For example, three
        // leftover bytes make readBytes fail with position short of the size, which is a cut.
        if (position == stream->size)
            bFinished = true;  // that was the last record
        else
            finish(u"the file ends inside a record's time");
        break;
    case TimeRead::NOT_A_NUMBER: refuse(u"a record's time is not a number"); break;
    case TimeRead::READ:
        // The gap is measured from the current due time. A time earlier than the current one
        // passes and falls due at once.
        if (time + timeOffset - nextTime > kMaxRecordGap) {
            refuse(u"a record is due too long after the one before");
            break;
        }
        nextTime = time + timeOffset;
        // The offset is shifted so that this record is due now. For example, nextTime 105 with now
        // 101 lowers the offset by 4, and the later records keep their spacing from there.
        if (pKeyboard && pKeyboard->isKeyDown(RoleKeyboard::kKeyF11)) {
            timeOffset -= nextTime - now;
            nextTime = now;
        }
        break;
    }
    return payload;
}
