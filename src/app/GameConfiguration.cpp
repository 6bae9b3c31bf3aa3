/*
 * Keeps the game's settings and hall of fame as one fixed-size little-endian byte record in the
 * user data folder. The constructor fills in defaults and then loads the record over them; the
 * destructor adds the seconds played since runStart and saves. readRecord and writeRecord map each
 * member to its byte offset, and the integer and boolean settings come from tables of member
 * pointers, so defaults, both directions and the range check all share one list. After a read,
 * checkRanges replaces unusable integers, key bindings and difficulties with defaults. A file
 * refused in place sets bFileMustStay, and save then leaves it untouched.
 */
#include "app/GameConfiguration.h"

#include "core/CheckedFile.h"
#include "core/DataFolder.h"
#include "core/GameIdentity.h"
#include "core/GlobalRandom.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/Utf8Field.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// Byte offsets in the stored record.
enum Offset : uint32_t {
    // Fields are packed end to end. For example, the twelve 4-byte key bindings run from 3176 to
    // 3224, where CHAT_KEY_AT begins. Widening a field means moving every field after it, and
    // kRecordBytes must still reach past NO_PLAYER_NAME_AT at 3252.
    GAME_NAME_AT = 0,
    VERSION_TAG_AT = 32,
    AUTHORIZATION_CODE_AT = 48,
    INSTALLATION_ID_AT = 80,
    COUNTRY_CODE_AT = 84,
    // The hall-of-fame rows fill the 2960 bytes between here and DETAIL_AT.
    HIGH_SCORES_AT = 88,
    DETAIL_AT = 3048,
    MAX_FPS_AT = 3052,
    FULL_SCREEN_AT = 3056,
    LETTERBOX_AT = 3057,
    BILINEAR_AT = 3058,
    VSYNC_AT = 3059,
    SHOW_FPS_AT = 3060,
    AUDIO_QUALITY_AT = 3064,
    SOUND_VOLUME_AT = 3068,
    MUSIC_VOLUME_AT = 3072,
    IN_GAME_MUSIC_AT = 3076,
    MUTE_AT = 3077,
    KEY_SENSITIVITY_AT = 3080,
    TOUCH_SENSITIVITY_AT = 3084,
    CONTROL_METHOD_AT = 3088,
    FIRING_METHOD_AT = 3092,
    DEBUG_KEYS_AT = 3096,
    IN_GAME_HELP_AT = 3097,
    GAME_KEYWORD_AT = 3098,
    WIZARD_DONE_AT = 3130,
    MASTER_SERVER_AT = 3132,
    CONNECTION_TYPE_AT = 3148,
    MAX_PLAYERS_AT = 3152,
    SEARCH_RANGE_AT = 3156,
    COUNTRY_INDEX_AT = 3160,
    HOME_LOCATION_AT = 3164,
    KEY_BINDINGS_AT = 3176,
    CHAT_KEY_AT = 3224,
    FIRE_MOUSE_BUTTON_AT = 3228,
    MISSILE_MOUSE_BUTTON_AT = 3232,
    RUN_START_AT = 3240,
    TOTAL_PLAY_TIME_AT = 3248,
    NO_PLAYER_NAME_AT = 3252,
};

// Offsets within a hall-of-fame row.
enum RowOffset : uint32_t {
    // The debug mark is one byte, and the name occupies 16 up to 272. The time is 8 bytes at 288,
    // so bytes 284 to 288 and 1 to 16 are left as zeros by writeRecord.
    ROW_DEBUG_MARK_AT = 0,
    ROW_NAME_AT = 16,
    ROW_SCORE_AT = 272,
    ROW_WAVE_AT = 276,
    ROW_DIFFICULTY_AT = 280,
    ROW_TIME_AT = 288,
};

// A stored socket address: the Windows sockaddr_in, written byte by byte.
constexpr uint16_t kAddressFamilyInet = 2;

// The bindings come in pairs, two keys per action, in the order of the comments. checkRanges
// restores a bad binding at index i from the same index here.
constexpr int32_t kDefaultKeyBindings[GameConfiguration::kKeyBindingCount] = {
    203, 30,  // left: arrow, A
    205, 32,  // right: arrow, D
    200, 17,  // up: arrow, W
    208, 45,  // down: arrow, X
    57, 42,   // fire: Space, left Shift
    28, 29,   // alternative fire: Return, left Ctrl
};

// A maximum of kAnyValue means the setting has no upper bound.
constexpr int32_t kAnyValue = std::numeric_limits<int32_t>::max();

// An integer setting: where it lives, its default, and the values the game
// can use (a stored value outside them is replaced by the default).
struct IntSetting {
    // A member pointer lets one table entry set, write, read and check the same field.
    int32_t GameConfiguration::*field;
    uint32_t offset;
    int32_t defaultValue;
    int32_t minimum;
    int32_t maximum;
    const char16_t* name;
};

// setDefaults, writeRecord, readRecord and checkRanges all walk this table. For example, a stored
// maxPlayers of 1 is below its minimum of 2, so it is logged and replaced by 4. searchRange spans
// the whole int32 range and is never replaced.
constexpr IntSetting kIntSettings[] = {
    {&GameConfiguration::detailLevel, DETAIL_AT, 1, 0, 1, u"Detail level"},
    {&GameConfiguration::maxFps, MAX_FPS_AT, 100, GameConfiguration::kMinFps, GameConfiguration::kMaxFps,
     u"Frames per second"},
    {&GameConfiguration::audioQuality, AUDIO_QUALITY_AT, 1, 0, 2, u"Sound quality"},
    {&GameConfiguration::soundVolume, SOUND_VOLUME_AT, 24, 0, GameConfiguration::kMaxVolume, u"Sound volume"},
    {&GameConfiguration::musicVolume, MUSIC_VOLUME_AT, 15, 0, GameConfiguration::kMaxVolume, u"Music volume"},
    {&GameConfiguration::keySensitivity, KEY_SENSITIVITY_AT, 2, 0, 4, u"Key sensitivity"},
    {&GameConfiguration::touchSensitivity, TOUCH_SENSITIVITY_AT, 1, 0, 4, u"Touch sensitivity"},
    {&GameConfiguration::controlMethod, CONTROL_METHOD_AT, 1, 0, 1, u"Control method"},
    {&GameConfiguration::firingMethod, FIRING_METHOD_AT, 0, 0, 3, u"Firing method"},
    {&GameConfiguration::connectionType, CONNECTION_TYPE_AT, 2, 0, 3, u"Connection type"},
    {&GameConfiguration::maxPlayers, MAX_PLAYERS_AT, 4, 2, 4, u"Maximum players"},
    {&GameConfiguration::searchRange, SEARCH_RANGE_AT, 2, std::numeric_limits<int32_t>::min(), kAnyValue,
     u"Search range"},
    {&GameConfiguration::countryIndex, COUNTRY_INDEX_AT, 0, 0, GameConfiguration::kCountryCount - 1,
     u"Country index"},
    {&GameConfiguration::chatKey, CHAT_KEY_AT, 20, 0, GameConfiguration::kKeyCodeCount - 1, u"Chat key"},
    // Buttons above 3 mean none; below 0 there is no button.
    {&GameConfiguration::fireMouseButton, FIRE_MOUSE_BUTTON_AT, 0, 0, kAnyValue, u"Fire mouse button"},
    {&GameConfiguration::missileMouseButton, MISSILE_MOUSE_BUTTON_AT, 1, 0, kAnyValue, u"Missile mouse button"},
};

struct BoolSetting {
    bool GameConfiguration::*field;
    uint32_t offset;
    bool defaultValue;
};

// Each flag is one byte at its offset: 1 when written, and any nonzero byte reads as true.
constexpr BoolSetting kBoolSettings[] = {
    {&GameConfiguration::bFullScreen, FULL_SCREEN_AT, true},
    {&GameConfiguration::bAllowLetterbox, LETTERBOX_AT, true},
    {&GameConfiguration::bBilinearFilter, BILINEAR_AT, true},
    {&GameConfiguration::bUseVSync, VSYNC_AT, false},
    {&GameConfiguration::bShowFps, SHOW_FPS_AT, false},
    {&GameConfiguration::bInGameMusic, IN_GAME_MUSIC_AT, true},
    {&GameConfiguration::bMuteAudio, MUTE_AT, false},
    {&GameConfiguration::bDebugKeys, DEBUG_KEYS_AT, false},
    {&GameConfiguration::bInGameHelp, IN_GAME_HELP_AT, true},
    {&GameConfiguration::bNetworkWizardDone, WIZARD_DONE_AT, false},
    {&GameConfiguration::bNoPlayerName, NO_PLAYER_NAME_AT, true},
};

// The cast through uint32_t stores negatives as two's complement, so -1 becomes FF FF FF FF, and
// getInt32 turns it back into -1.
void putInt32(uint8_t* record, uint32_t offset, int32_t value)
{
    writeLittleEndian32(record + offset, uint32_t(value));
}

int32_t getInt32(const uint8_t* record, uint32_t offset)
{
    return int32_t(readLittleEndian32(record + offset));
}

void writeRow(const HIGHSCOREENTRY& row, uint8_t* bytes)
{
    bytes[ROW_DEBUG_MARK_AT] = row.bDebugUsed ? 1 : 0;
    // The whole name array is copied, including any bytes after its terminator.
    std::memcpy(bytes + ROW_NAME_AT, row.name, sizeof row.name);
    putInt32(bytes, ROW_SCORE_AT, row.score);
    putInt32(bytes, ROW_WAVE_AT, row.wave);
    putInt32(bytes, ROW_DIFFICULTY_AT, row.difficulty);
    writeLittleEndian64(bytes + ROW_TIME_AT, uint64_t(row.time));
}

void readRow(HIGHSCOREENTRY& row, const uint8_t* bytes)
{
    row.bDebugUsed = bytes[ROW_DEBUG_MARK_AT] != 0;
    std::memcpy(row.name, bytes + ROW_NAME_AT, sizeof row.name);
    row.score = getInt32(bytes, ROW_SCORE_AT);
    row.wave = getInt32(bytes, ROW_WAVE_AT);
    row.difficulty = getInt32(bytes, ROW_DIFFICULTY_AT);
    row.time = int64_t(readLittleEndian64(bytes + ROW_TIME_AT));
}

// sockaddr_in as Windows lays it out: the family in the machine's order
// (little-endian), then port and address in network order, then zeros.
void writeSocketAddress(const NetAddress& address, uint8_t* bytes)
{
    // Bytes 8 to 16 of the address stay zero.
    std::memset(bytes, 0, 16);
    writeLittleEndian16(bytes, kAddressFamilyInet);
    // The port goes high byte first; port 0x1F90 is stored as 1F then 90.
    bytes[2] = uint8_t(address.getPort() >> 8);
    bytes[3] = uint8_t(address.getPort());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = uint8_t(address.getIP() >> (24 - 8 * i));
}

// The family and the zero tail are not read back, only the port and the IP.
NetAddress readSocketAddress(const uint8_t* bytes)
{
    uint16_t port = uint16_t(bytes[2] << 8 | bytes[3]);
    uint32_t ip = uint32_t(bytes[4]) << 24 | uint32_t(bytes[5]) << 16 | uint32_t(bytes[6]) << 8 | bytes[7];
    return NetAddress(ip, port);
}

}  // namespace

int64_t GameConfiguration::systemTime()
{
    // Returns whole seconds since the epoch, widened to 64 bits.
    return int64_t(std::time(nullptr));
}

GameConfiguration::GameConfiguration(WallClock clock) : clock(std::move(clock))
{
    // Defaults come first, so a missing or refused file leaves every field at its default.
    setDefaults();
    load();
}

GameConfiguration::~GameConfiguration()
{
    // Computed in 64 bits: neither a clock set back nor a damaged start can
    // overflow; the stored total is the 32-bit count of seconds it always was.
    int64_t now = clock();
    // Only a clock that moved forward adds time. For example, a total of 100 with runStart 1000
    // and now 1060 becomes 160.
    if (now > runStart)
        totalPlayTime = int32_t(int64_t(totalPlayTime) + (now - runStart));
    save();
}

void GameConfiguration::setDefaults()
{
    // Clearing first makes the bytes after each stored string zero, so the written record does not
    // depend on earlier contents.
    std::memset(gameName, 0, sizeof gameName);
    std::memset(versionTag, 0, sizeof versionTag);
    std::memset(authorizationCode, 0, sizeof authorizationCode);
    std::memset(gameKeyword, 0, sizeof gameKeyword);
    storeUtf8Field32(gameName, GAME_NAME);
    storeUtf8Field16(versionTag, GAME_VERSION);
    installationId = 0;
    // Four bytes: two dashes and two zeros.
    std::memcpy(countryCode, "--\0\0", sizeof countryCode);
    resetHighScores();
    for (const IntSetting& setting : kIntSettings)
        this->*setting.field = setting.defaultValue;
    for (const BoolSetting& setting : kBoolSettings)
        this->*setting.field = setting.defaultValue;
    masterServerAddress = NetAddress();
    homeLocation[0] = 0.0f;
    homeLocation[1] = 0.0f;
    homeLocation[2] = -1.0f;
    std::memcpy(keyBindings, kDefaultKeyBindings, sizeof keyBindings);
    totalPlayTime = 0;
    runStart = clock();
}

bool GameConfiguration::load()
{
    std::array<uint8_t, kRecordBytes> record;
    // Only a LOADED result fills the record; every other result keeps the defaults already set.
    const CheckedFileLoad result = loadCheckedFileKeepingRefused(record.data(), kRecordBytes, getUserDataFolder(),
                                                                 getHighScoreFileName(), GAME_VERSION,
                                                                 KeptAsideKind::SETTINGS);
    const bool loaded = result == CheckedFileLoad::LOADED;
    // A file refused where it lies must not be overwritten; save checks this flag and writes
    // nothing.
    if (result == CheckedFileLoad::REFUSED_IN_PLACE)
        bFileMustStay = true;
    if (loaded)
        readRecord(record.data());
    // A start in the future stays: a clock set back does not count twice.
    runStart = std::max(runStart, clock());
    // Zero means no identity yet. A new random one is stored on the next save, and a draw of 0
    // simply repeats on the next load.
    if (installationId == 0)
        installationId = globalRandom32();
    return loaded;
}

bool GameConfiguration::save() const
{
    // Nothing is written while another game holds the data folder, or when the file must stay.
    if (bFileMustStay || Logger::isDataFolderHeldByAnotherGame())
        return false;
    std::array<uint8_t, kRecordBytes> record;
    writeRecord(record.data());
    if (saveCheckedFile(record.data(), kRecordBytes, getUserDataFolder(), getHighScoreFileName(), GAME_VERSION))
        return true;
    // On failure the full path is logged and false is returned.
    KIV_LOG(u"Could not write '%s'.", getUserDataFolder() + getHighScoreFileName());
    return false;
}

std::u16string GameConfiguration::getHighScoreFileName()
{
    // The name is the game name with a .hst extension.
    return std::u16string(GAME_NAME) + u".hst";
}

void GameConfiguration::resetHighScores()
{
    int64_t now = clock();
    for (int i = 0; i < kHighScoreCount; ++i) {
        HIGHSCOREENTRY& row = highScores[i];
        row.bDebugUsed = false;
        row.name[0] = '\0';
        // These are placeholder rows falling by 10000 points and one wave each; row 3 gets 70000
        // at wave 7.
        row.score = 100000 - 10000 * i;
        row.wave = 10 - i;
        row.difficulty = 0;
        row.time = now;
    }
}

int GameConfiguration::addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool clean,
                                    std::u16string_view name)
{
    int rank = 0;
    // The rank is the first row scoring strictly less, so a tie goes below the existing row.
    // Against the placeholder rows, 90000 takes rank 2.
    while (rank < kHighScoreCount && highScores[rank].score >= score)
        ++rank;
    // -1 means the score does not beat the last row and nothing changes.
    if (rank == kHighScoreCount)
        return -1;
    // Rows shift down from the bottom, which drops the last row and frees the slot at rank.
    for (int j = kHighScoreCount - 2; j >= rank; --j)
        highScores[j + 1] = highScores[j];
    HIGHSCOREENTRY& row = highScores[rank];
    // A score made without clean play is marked as using debug features.
    row.bDebugUsed = !clean;
    storeUtf8Field256(row.name, name);
    row.score = score;
    row.wave = wave;
    row.difficulty = difficulty;
    row.time = clock();
    return rank;
}

void GameConfiguration::unbindKey(int32_t code)
{
    // Every binding with this code is cleared, and so is the chat key. Zero is within range, so
    // checkRanges keeps it.
    for (int32_t& key : keyBindings)
        if (key == code)
            key = 0;
    if (chatKey == code)
        chatKey = 0;
}

void GameConfiguration::writeRecord(uint8_t* record) const
{
    // Zeroing the record first leaves padding and gaps zero.
    std::memset(record, 0, kRecordBytes);
    std::memcpy(record + GAME_NAME_AT, gameName, sizeof gameName);
    std::memcpy(record + VERSION_TAG_AT, versionTag, sizeof versionTag);
    std::memcpy(record + AUTHORIZATION_CODE_AT, authorizationCode, sizeof authorizationCode);
    writeLittleEndian32(record + INSTALLATION_ID_AT, installationId);
    std::memcpy(record + COUNTRY_CODE_AT, countryCode, sizeof countryCode);
    for (int i = 0; i < kHighScoreCount; ++i)
        writeRow(highScores[i], record + HIGH_SCORES_AT + HIGHSCOREENTRY::kRecordBytes * i);
    for (const IntSetting& setting : kIntSettings)
        putInt32(record, setting.offset, this->*setting.field);
    for (const BoolSetting& setting : kBoolSettings)
        record[setting.offset] = (this->*setting.field) ? 1 : 0;
    std::memcpy(record + GAME_KEYWORD_AT, gameKeyword, sizeof gameKeyword);
    writeSocketAddress(masterServerAddress, record + MASTER_SERVER_AT);
    for (int i = 0; i < 3; ++i)
        writeLittleEndian32(record + HOME_LOCATION_AT + 4 * i, std::bit_cast<uint32_t>(homeLocation[i]));
    for (int i = 0; i < kKeyBindingCount; ++i)
        putInt32(record, KEY_BINDINGS_AT + 4 * i, keyBindings[i]);
    writeLittleEndian64(record + RUN_START_AT, uint64_t(runStart));
    putInt32(record, TOTAL_PLAY_TIME_AT, totalPlayTime);
}

void GameConfiguration::readRecord(const uint8_t* record)
{
    std::memcpy(gameName, record + GAME_NAME_AT, sizeof gameName);
    std::memcpy(versionTag, record + VERSION_TAG_AT, sizeof versionTag);
    std::memcpy(authorizationCode, record + AUTHORIZATION_CODE_AT, sizeof authorizationCode);
    installationId = readLittleEndian32(record + INSTALLATION_ID_AT);
    std::memcpy(countryCode, record + COUNTRY_CODE_AT, sizeof countryCode);
    for (int i = 0; i < kHighScoreCount; ++i)
        readRow(highScores[i], record + HIGH_SCORES_AT + HIGHSCOREENTRY::kRecordBytes * i);
    for (const IntSetting& setting : kIntSettings)
        this->*setting.field = getInt32(record, setting.offset);
    for (const BoolSetting& setting : kBoolSettings)
        this->*setting.field = record[setting.offset] != 0;
    std::memcpy(gameKeyword, record + GAME_KEYWORD_AT, sizeof gameKeyword);
    masterServerAddress = readSocketAddress(record + MASTER_SERVER_AT);
    for (int i = 0; i < 3; ++i)
        homeLocation[i] = std::bit_cast<float>(readLittleEndian32(record + HOME_LOCATION_AT + 4 * i));
    for (int i = 0; i < kKeyBindingCount; ++i)
        keyBindings[i] = getInt32(record, KEY_BINDINGS_AT + 4 * i);
    runStart = int64_t(readLittleEndian64(record + RUN_START_AT));
    totalPlayTime = getInt32(record, TOTAL_PLAY_TIME_AT);
    // This runs last, so the stored integers, bindings and difficulties have all been read before
    // they are checked.
    checkRanges();
}

void GameConfiguration::checkRanges()
{
    auto logReplacedValue = [](const char16_t* name, int32_t stored, int32_t used) {
        KIV_LOG(u"%s %d is out of range; using %d.", name, stored, used);
    };
    for (const IntSetting& setting : kIntSettings) {
        int32_t& value = this->*setting.field;
        // An out-of-range value is logged with its name, stored value and replacement, then set to
        // the default.
        if (value < setting.minimum || value > setting.maximum) {
            logReplacedValue(setting.name, value, setting.defaultValue);
            value = setting.defaultValue;
        }
    }
    for (int i = 0; i < kKeyBindingCount; ++i) {
        // A binding outside 0 to kKeyCodeCount-1 takes the default for its own slot.
        if (keyBindings[i] < 0 || keyBindings[i] >= kKeyCodeCount) {
            logReplacedValue(u"Key binding", keyBindings[i], kDefaultKeyBindings[i]);
            keyBindings[i] = kDefaultKeyBindings[i];
        }
    }
    for (HIGHSCOREENTRY& row : highScores) {
        // Difficulties outside 0 to 2 become 0.
        if (row.difficulty < 0 || row.difficulty > 2) {
            logReplacedValue(u"Hall-of-fame difficulty", row.difficulty, 0);
            row.difficulty = 0;
        }
    }
}
