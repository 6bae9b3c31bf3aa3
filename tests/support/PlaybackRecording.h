#pragma once
// A recorded game as the playback reads it, written field by field so that
// tests can damage any of them:
//
//   name (32 bytes), version (16), host id, tick period (double), generator
//   image size, generator image, then records: time (double), size, payload

#include "core/LittleEndian.h"
#include "net/NetRandom.h"

#include "support/PacketBytes.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A recorded game, field by field, so that tests can damage any of them.
struct Recording {
    struct Record {
        double time;
        Bytes payload;
        int32_t statedSize = -1;  // the size field; -1 for the payload's own
    };

    std::string name = "QZ7";
    std::string version = "3.79pid";
    uint32_t hostId = 0xABCD1234u;
    double tickPeriod = 0.04;
    int32_t imageSize = NetRandom::kImageBytes;
    NetRandom random;
    int32_t imageIndex = -1;  // -1 for the generator's own
    std::vector<Record> records;

    std::string bytes() const
    {
        std::string out;
        auto text = [&](const std::string& value, size_t field) {
            std::string padded = value;
            padded.resize(field, '\0');
            out += padded;
        };
        auto word = [&](uint32_t value) {
            uint8_t le[4];
            writeLittleEndian32(le, value);
            out.append(reinterpret_cast<const char*>(le), 4);
        };
        auto real = [&](double value) {
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            word(uint32_t(bits));
            word(uint32_t(bits >> 32));
        };
        text(name, 32);
        text(version, 16);
        word(hostId);
        real(tickPeriod);
        word(uint32_t(imageSize));
        std::array<uint8_t, NetRandom::kImageBytes> image{};
        random.writeImage(image);
        if (imageIndex != -1)
            writeLittleEndian32(image.data() + NetRandom::kImageBytes - 4, uint32_t(imageIndex));
        out.append(reinterpret_cast<const char*>(image.data()), image.size());
        for (const Record& record : records) {
            real(record.time);
            word(uint32_t(record.statedSize == -1 ? int32_t(record.payload.size()) : record.statedSize));
            out.append(record.payload.begin(), record.payload.end());
        }
        return out;
    }
};
