#include "net/NetRecorder.h"

#include "core/FileStream.h"
#include "core/GameIdentity.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Utf8Field.h"
#include "net/NetPlayback.h"
#include "net/NetRole.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

NetRecorder::NetRecorder(std::u16string fileName) : fileName(std::move(fileName)) {}

NetRecorder::~NetRecorder()
{
    finish();
}

void NetRecorder::writeHeader(const NetRole& receiver)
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
}

void NetRecorder::record(const NetRole& receiver, const Packet& payload, double arrival)
{
    if (bFailed)
        return;
    if (!stream) {
        stream = std::make_unique<FileStream>(fileName, FileStream::WRITE | FileStream::IN_PLACE);
        if (!stream->isOpen) {
            KIV_LOG(u"could not record the game to %s", fileName);
            stream.reset();
            bFailed = true;
            return;
        }
        writeHeader(receiver);
    }
    uint8_t fields[12];
    writeLittleEndianDouble(fields, arrival);
    writeLittleEndian32(fields + 8, uint32_t(payload.usedLength()));
    stream->write(fields, int32_t(sizeof fields));
    stream->write(payload.data(), payload.usedLength());
    stream->flush();
    recordCount++;
}

bool NetRecorder::finish()
{
    if (!stream)
        return false;
    std::unique_ptr<FileStream> closing = std::move(stream);
    bFailed = true;  // a finished recording takes no more records
    if (closing->close())
        return true;
    KIV_LOG(u"could not write the recorded game %s", fileName);
    return false;
}
