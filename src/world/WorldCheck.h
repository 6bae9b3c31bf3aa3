#pragma once
// A test tool: with QZ7_WORLD_CHECK=1 in the environment, every machine
// writes one line into its log where every machine passes the same place of
// the server's ordered stream (the controller's start of each wave, once the
// wave is built, and the start of a game over), named by that place:
//
//   World check: wave 3, next UID 412, random 9c0e11a2, objects 57, digest 5d1f0b33
//   World check: game over, next UID 530, random 0b7d3e91, objects 61, digest 2c4a90fe
//
// the next object UID, a digest of the network generator's image, how many
// objects are registered and a digest of their UIDs and classes in UID order.
// Two machines that hold one world write the same line; a test that runs real
// programs side by side compares their logs. Players never set it.

#include <cstdint>
#include <string>
#include <string_view>

class NetRandom;
class NetRole;

class WorldCheck {
public:
    static constexpr const char* kEnvironmentVariable = "QZ7_WORLD_CHECK";

    // Whether the environment asks for the lines ("1").
    static bool isOn();
    static std::u16string line(NetRole& role, std::u16string_view place);
    // The line of the running role into its log, when the environment asks.
    static void writeAt(std::u16string_view place);

    // The first four bytes, little-endian, of the MD5 of each registered
    // object's UID and class id (8 bytes, little-endian) in ascending UID order.
    static uint32_t objectDigest(NetRole& role);
    // The same of the generator's stored image.
    static uint32_t randomDigest(const NetRandom& random);
};
