/*
 * Keeps one player profile: the name, a random id, statistics, medals, unlockables, difficulty and
 * save-game state. writeRecord and readRecord pack these to and from a fixed-size record at fixed
 * little-endian offsets. The two save-game slots are files beside the profile file, named after
 * its id. Each slot is sealed as a keyed MD5 digest followed by the packet bytes:
 * saveSavegamePacket writes that form, loadSavegamePacket reads it back, and unsealSavegame checks
 * it. The flags in the record tell whether a slot is worth looking for on disk.
 */
#include "app/ProfileData.h"

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/ErrorManager.h"
#include "core/FileStream.h"
#include "core/GlobalRandom.h"
#include "core/KeptAsideFiles.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/MD5Context.h"
#include "core/Utf8Field.h"
#include "net/NetRole.h"

#include <cstring>
#include <vector>

namespace {

// Byte offsets into the record. Each block must end before the next one starts: the unlockable
// settings take 4 bytes each from 8992, and 9020 already holds the difficulty. Growing a count
// therefore means moving every offset after it.
enum ProfileOffset : uint32_t {
    NAME_AT = 0,
    ID_AT = 256,
    STATISTICS_AT = 264,
    MEDALS_AT = 5552,
    UNLOCKED_AT = 8984,
    UNLOCKABLE_SETTINGS_AT = 8992,
    DIFFICULTY_AT = 9020,
    WAVE_SAVE_AT = 9024,
    PLANET_SAVE_AT = 9025,
    SAVED_SCORE_AT = 9028,
    LAST_WEAPON_LEVEL_AT = 9032,
};

void putProfileInt32(uint8_t* record, uint32_t offset, int32_t value)
{
    // Cast to unsigned so that a negative value is stored as its two's-complement bits and
    // getProfileInt32 gives it back unchanged.
    writeLittleEndian32(record + offset, uint32_t(value));
}

int32_t getProfileInt32(const uint8_t* record, uint32_t offset)
{
    return int32_t(readLittleEndian32(record + offset));
}

}  // namespace

ProfileData::ProfileData()
{
    // The whole name is zeroed first because writeRecord copies all of its bytes, not just those
    // up to the terminator.
    std::memset(name, 0, sizeof name);
    reset();
}

void ProfileData::reset()
{
    name[0] = '\0';
    // A fresh random id, which also names the profile's save-game files.
    id = globalRandom32();
    statistics.reset();
    for (int i = 0; i < kMedalCount; ++i)
        medalCount[i] = 0;
    for (int i = 0; i < kUnlockableCount; ++i) {
        bUnlocked[i] = false;
        unlockableSetting[i] = 0;
    }
    difficulty = 0;
    bHasWaveSave = false;
    bHasPlanetSave = false;
    savedScore = 0;
    lastWeaponLevel = 0;
}

void ProfileData::clear()
{
    reset();
    // Unlike reset, this zeroes the whole name and the id as well.
    std::memset(name, 0, sizeof name);
    id = 0;
}

std::u16string ProfileData::getName() const
{
    return readUtf8Field(name, sizeof name);
}

bool ProfileData::isLocalFlagSet(int index) const
{
    KIV_ASSERT(index >= 0 && index < kUnlockableCount);
    const NetRole* role = NetRole::current();
    // False when there is no current role, outside a local game, or when the setting is 0.
    return role && role->gameType == NetRole::GAME_LOCAL && unlockableSetting[index] != 0;
}

std::u16string ProfileData::getSavegameFile(int slot) const
{
    switch (slot) {
    case SAVEGAME_WAVE:
        // The profile path, then .W or .P, then the id as eight hex digits: id 0x1A2B gives the
        // suffix .W00001a2b.
        return formatString(u"%s.W%08x", ProfileManager::getProfilePath(), id);
    case SAVEGAME_PLANET:
        return formatString(u"%s.P%08x", ProfileManager::getProfilePath(), id);
    default:
        KIV_ERROR(u"Should not be here.");
    }
}

bool& ProfileData::savegameFlag(int slot)
{
    // Any slot other than SAVEGAME_WAVE maps to the planet flag.
    return slot == SAVEGAME_WAVE ? bHasWaveSave : bHasPlanetSave;
}

bool ProfileData::savegameFlag(int slot) const
{
    return slot == SAVEGAME_WAVE ? bHasWaveSave : bHasPlanetSave;
}

bool ProfileData::saveSavegamePacket(int slot, const Packet& packet)
{
    const std::u16string path = getSavegameFile(slot);
    // While another game holds the data folder, nothing is written and the flag is left as it is.
    if (Logger::isDataFolderHeldByAnotherGame()) {
        KIV_LOG(u"Not saving '%s': another game saves in the data folder.", path);
        return false;
    }
    const int32_t count = packet.usedLength();
    uint8_t digest[kSavegameDigestBytes];
    // The digest covers only the packet bytes, keyed with the salt; unsealSavegame recomputes it
    // the same way.
    computeKeyedMD5(digest, kSavegameSalt, packet.data(), count);

    // The file takes its name only once it is whole: a failed save keeps the
    // previous save game, and its flag, as they were.
    FileStream file(path, FileStream::WRITE);
    file.write(digest, int32_t(sizeof digest));
    file.write(packet.data(), count);
    if (!file.close()) {
        KIV_LOG(u"Could not write '%s'.", path);
        // The failure counts against the next saveUserData, which is where the player gets told.
        Global::noteFailedSave();
        return false;
    }
    // The flag turns on only after a whole file has been written, so the record never points at a
    // save that was not written.
    savegameFlag(slot) = true;
    return true;
}

std::unique_ptr<Packet> ProfileData::loadSavegamePacket(int slot) const
{
    const std::u16string path = getSavegameFile(slot);
    // A cleared flag skips the disk entirely, even if an old file is still there.
    if (!savegameFlag(slot))
        return nullptr;
    if (!isOnDisk(path))
        return nullptr;
    KIV_LOG(u"Found saved game. Loading...");

    // Read from the disk itself, never from an archive; a file of a size no
    // save game has is refused before anything is read or allocated.
    FileStream file(path, FileStream::READ);
    std::vector<uint8_t> bytes;
    // An oversized file or a short read leaves bytes shorter than file.size, so unsealSavegame is
    // skipped and fault stays INVALID. An empty file does reach unsealSavegame and is refused
    // there as too short.
    if (file.isOpen && file.size <= kMaxSavegameBytes) {
        bytes.resize(file.size);
        if (file.read(bytes.data(), int32_t(bytes.size())) != int32_t(bytes.size()))
            bytes.clear();
    }
    SavegameFault fault = SavegameFault::INVALID;
    std::unique_ptr<Packet> packet;
    if (bytes.size() == file.size)
        packet = unsealSavegame(bytes.data(), uint32_t(bytes.size()), fault);
    if (!packet) {
        if (fault == SavegameFault::CORRUPTED)
            KIV_LOG(u"Corrupted saved game. Discarding.");
        else
            KIV_LOG(u"Invalid saved game. Discarding.");
        // Discarded from this game, but kept for the player: the next save
        // would otherwise write over it.
        keepRefusedFileAside(path, KeptAsideKind::SAVED_GAME,
                             refusalReason(path, fault == SavegameFault::CORRUPTED
                                                     ? u"its digest does not match its contents"
                                                     : u"it has a size no saved game has"));
        return nullptr;
    }
    KIV_LOG(u"Done.");
    return packet;
}

std::unique_ptr<Packet> ProfileData::unsealSavegame(const uint8_t* bytes, uint32_t size, SavegameFault& fault)
{
    // A file shorter than the digest, or larger than any save game, is INVALID before any hashing.
    // A file of exactly kSavegameDigestBytes passes this check with an empty payload and is judged
    // by its digest alone.
    if (size < kSavegameDigestBytes || size > kMaxSavegameBytes) {
        fault = SavegameFault::INVALID;
        return nullptr;
    }
    const uint8_t* payload = bytes + kSavegameDigestBytes;
    const int32_t payloadSize = int32_t(size - kSavegameDigestBytes);
    uint8_t digest[kSavegameDigestBytes];
    computeKeyedMD5(digest, kSavegameSalt, payload, payloadSize);
    // The first kSavegameDigestBytes of the file are the stored digest. Any change to the payload
    // makes the file CORRUPTED.
    if (!isSameDigest(digest, bytes)) {
        fault = SavegameFault::CORRUPTED;
        return nullptr;
    }
    fault = SavegameFault::NONE;
    return Packet::fromBytes(payload, payloadSize, Packet::kStandardFlags);
}

void ProfileData::writeRecord(uint8_t* record) const
{
    // Zeroed first so that the gaps between blocks are always 0.
    std::memset(record, 0, kRecordBytes);
    std::memcpy(record + NAME_AT, name, sizeof name);
    writeLittleEndian32(record + ID_AT, id);
    statistics.writeRecord(record + STATISTICS_AT);
    for (int i = 0; i < kMedalCount; ++i)
        GameStatistics::writeCounterCell(record + MEDALS_AT + GameStatistics::kCellBytes * i, medalCount[i]);
    for (int i = 0; i < kUnlockableCount; ++i) {
        record[UNLOCKED_AT + i] = bUnlocked[i] ? 1 : 0;
        putProfileInt32(record, UNLOCKABLE_SETTINGS_AT + 4 * i, unlockableSetting[i]);
    }
    putProfileInt32(record, DIFFICULTY_AT, difficulty);
    record[WAVE_SAVE_AT] = bHasWaveSave ? 1 : 0;
    record[PLANET_SAVE_AT] = bHasPlanetSave ? 1 : 0;
    putProfileInt32(record, SAVED_SCORE_AT, savedScore);
    putProfileInt32(record, LAST_WEAPON_LEVEL_AT, lastWeaponLevel);
}

void ProfileData::readRecord(const uint8_t* record)
{
    std::memcpy(name, record + NAME_AT, sizeof name);
    id = readLittleEndian32(record + ID_AT);
    statistics.readRecord(record + STATISTICS_AT);
    for (int i = 0; i < kMedalCount; ++i)
        medalCount[i] = GameStatistics::readCounterCell(record + MEDALS_AT + GameStatistics::kCellBytes * i);
    for (int i = 0; i < kUnlockableCount; ++i) {
        bUnlocked[i] = record[UNLOCKED_AT + i] != 0;
        unlockableSetting[i] = getProfileInt32(record, UNLOCKABLE_SETTINGS_AT + 4 * i);
    }
    difficulty = getProfileInt32(record, DIFFICULTY_AT);
    bHasWaveSave = record[WAVE_SAVE_AT] != 0;
    bHasPlanetSave = record[PLANET_SAVE_AT] != 0;
    savedScore = getProfileInt32(record, SAVED_SCORE_AT);
    lastWeaponLevel = getProfileInt32(record, LAST_WEAPON_LEVEL_AT);
    // Only the difficulty is range-checked after reading; every other field is taken as stored.
    checkDifficulty();
}

void ProfileData::checkDifficulty()
{
    // An out-of-range value, such as -1 or kDifficultyCount, is logged and replaced by 0.
    if (difficulty < 0 || difficulty >= kDifficultyCount) {
        KIV_LOG(u"Difficulty %d is out of range; using 0.", difficulty);
        difficulty = 0;
    }
}
