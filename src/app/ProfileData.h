#pragma once
// One player profile: the name, the random id that names the profile's save
// games, career statistics, medal counts, unlockable extras with their
// switches, the difficulty last chosen, the save-game presence flags and two
// values remembered between games.
//
// Stored as 9040 bytes inside the profiles file (integers little-endian):
//      0  256  name, UTF-8 (empty: the slot is free)
//    256    4  id                           260  4  zero
//    264 5288  career statistics (GameStatistics)
//   5552 3432  13 medal counts in 264-byte counter cells
//   8984    7  unlockable extras earned (one byte each)   8991  zero
//   8992   28  unlockable extras switched on (7 ints, 0 off)
//   9020    4  difficulty 0..2               9024  1  wave save game exists
//   9025    1  planet save game exists       9026  2  zero
//   9028    4  score recorded with the last progress save
//   9032    4  last weapon level above 0     9036  4  zero
//
// A save game is its file beside the profiles file, named after the slot and
// the profile's id: the 16-byte MD5 of a constant 4-byte salt followed by the
// payload, then the payload, the bytes of a Packet.

#include "app/GameStatistics.h"
#include "core/Packet.h"

#include <cstdint>
#include <memory>
#include <string>

class ProfileData {
public:
    static constexpr uint32_t kRecordBytes = 9040;
    static constexpr int kMedalCount = 13;
    static constexpr int kUnlockableCount = 7;
    static constexpr int kNameBytes = 256;
    static constexpr int32_t kDifficultyCount = 3;

    enum SavegameSlot { SAVEGAME_WAVE = 0, SAVEGAME_PLANET = 1 };
    // The salt in front of a save game's payload when its digest is taken.
    static constexpr uint32_t kSavegameSalt = 0x5A17C3E9;
    static constexpr uint32_t kSavegameDigestBytes = 16;
    // No save game the game writes is larger: a packet never holds more than
    // its default capacity. The readers of the payload may rely on it.
    static constexpr uint32_t kMaxSavegameBytes = kSavegameDigestBytes + Packet::kDefaultCapacity;

    // Empty, with a new id.
    ProfileData();

    // A fresh profile: empty name, a new id, everything else 0.
    void reset();
    // Every field 0, id 0 included: a slot of a profiles file that holds nothing.
    void clear();

    // The name, read from its field up to the zero byte or the field's end.
    std::u16string getName() const;
    bool isFree() const { return name[0] == '\0'; }

    // True only in a local game with extra `index` (0..6) switched on.
    bool isLocalFlagSet(int index) const;

    // The save game's path for slot SAVEGAME_WAVE or SAVEGAME_PLANET; another
    // slot is a fatal error.
    std::u16string getSavegameFile(int slot) const;
    // Writes the packet's bytes as the slot's save game, replacing the old one
    // only when the whole file was written; only then is the slot's flag set.
    // A save that fails is logged and noted for the player (Global::noteFailedSave).
    // Where another game saves in the data folder nothing is written (false).
    // A packet still writing gives the bytes written so far, a reading one its stored size.
    bool saveSavegamePacket(int slot, const Packet& packet);
    // The slot's save game as a packet positioned for reading, or null when
    // its flag is clear, the file is missing, of impossible size, or does not
    // match its digest. Loading leaves the flag as it was.
    std::unique_ptr<Packet> loadSavegamePacket(int slot) const;

    // Why the bytes of a save game were refused.
    enum class SavegameFault { NONE, INVALID, CORRUPTED };
    // The payload of a save game's bytes (digest, then payload) as a packet
    // positioned for reading, or null with the fault: INVALID for a size no
    // save game has, CORRUPTED for a digest that does not match.
    static std::unique_ptr<Packet> unsealSavegame(const uint8_t* bytes, uint32_t size, SavegameFault& fault);

    // The 9040-byte stored form, and back; out-of-range values that later
    // index a table take their defaults (logged).
    void writeRecord(uint8_t* record) const;
    void readRecord(const uint8_t* record);

    // A difficulty outside 0..2 becomes 0, logged: games index their tables with it.
    void checkDifficulty();

    char name[kNameBytes];
    uint32_t id;
    GameStatistics statistics;
    int32_t medalCount[kMedalCount];
    bool bUnlocked[kUnlockableCount];
    int32_t unlockableSetting[kUnlockableCount];
    int32_t difficulty;
    bool bHasWaveSave;
    bool bHasPlanetSave;
    int32_t savedScore;
    int32_t lastWeaponLevel;

private:
    bool& savegameFlag(int slot);
    bool savegameFlag(int slot) const;
};
