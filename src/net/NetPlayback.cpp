#include "net/NetPlayback.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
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

NetPlayback::NetPlayback(const std::u16string& fileName)
{
    auto file = std::make_unique<FileStream>(fileName, FileStream::READ);
    if (file->isOpen)
        stream = std::move(file);
    else
        KIV_LOG(u"could not open the recorded game %s", fileName);
}

NetPlayback::~NetPlayback() = default;

bool NetPlayback::readBytes(void* destination, int32_t count)
{
    if (!stream || uint64_t(position) + uint64_t(count) > stream->size)
        return false;
    if (stream->read(destination, count) != count)
        return false;
    position += uint32_t(count);
    return true;
}

bool NetPlayback::readTime(double& time)
{
    uint8_t bytes[8];
    if (!readBytes(bytes, 8))
        return false;
    time = readLittleEndianDouble(bytes);
    return std::isfinite(time);
}

void NetPlayback::finish(const char16_t* why)
{
    KIV_LOG(u"playback ends: %s", why);
    bFinished = true;
}

bool NetPlayback::playbackHeader(uint32_t& hostId, double& tickPeriod, NetRandom& random, double now)
{
    if (!stream)
        return false;
    std::array<uint8_t, kHeaderBytes> header{};
    std::array<uint8_t, NetRandom::kImageBytes> image{};
    if (!readBytes(header.data(), kHeaderBytes)) {
        finish(u"the header is cut short");
        return false;
    }
    std::u16string name = readUtf8Field(header.data(), kNameBytes);
    std::u16string version = readUtf8Field(header.data() + kNameBytes, kVersionBytes);
    if (name != GAME_NAME || version != GAME_VERSION) {
        finish(u"it was recorded by another game or version");
        return false;
    }
    uint32_t recordedHost = readLittleEndian32(header.data() + kHostIdOffset);
    double recordedPeriod = readLittleEndianDouble(header.data() + kTickPeriodOffset);
    int32_t imageSize = int32_t(readLittleEndian32(header.data() + kImageSizeOffset));
    // Written so that a NaN period is refused too.
    if (!(recordedPeriod >= kMinTickPeriod && recordedPeriod <= kMaxTickPeriod)) {
        finish(u"its tick period is out of range");
        return false;
    }
    NetRandom recordedRandom;
    if (imageSize != NetRandom::kImageBytes || !readBytes(image.data(), NetRandom::kImageBytes) ||
        !recordedRandom.readImage(image)) {
        finish(u"its generator image is damaged");
        return false;
    }
    double firstTime = 0.0;
    if (!readTime(firstTime)) {
        finish(u"it holds no record");
        return false;
    }
    hostId = recordedHost;
    tickPeriod = recordedPeriod;
    random = recordedRandom;
    // The first record is due at once; the later ones keep their spacing.
    bFinished = false;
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
        finish(u"the file ends after a record's time");
        return nullptr;
    }
    int32_t size = int32_t(readLittleEndian32(sizeBytes));
    if (size < 0 || size > Packet::kDefaultCapacity || uint64_t(position) + uint64_t(size) > stream->size) {
        finish(u"a record's size is out of range");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !readBytes(bytes.data(), size)) {
        finish(u"a record is cut short");
        return nullptr;
    }
    std::unique_ptr<Packet> payload = Packet::fromBytes(bytes.data(), size);
    double time = 0.0;
    if (position == stream->size) {
        bFinished = true;  // that was the last record
    } else if (!readTime(time)) {
        finish(u"a record's time is cut short or not a number");
    } else if (time + timeOffset - nextTime > kMaxRecordGap) {
        finish(u"a record is due too long after the one before");
    } else {
        nextTime = time + timeOffset;
        if (pKeyboard && pKeyboard->isKeyDown(RoleKeyboard::kKeyF11)) {
            timeOffset -= nextTime - now;
            nextTime = now;
        }
    }
    return payload;
}
