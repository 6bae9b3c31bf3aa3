#pragma once
// The settings that belong to the machine rather than to a player: display,
// sound and controls, the key bindings of the two players who share a
// keyboard, the network and country choices, the hall of fame, the
// installation id and the total play time.
//
// On disk it is one 3272-byte record (integers little-endian, bools one byte)
// in the checked file "QZ7.hst" of the data folder, version tag "3.79pid":
//      0  32  game abbreviation, UTF-8       32  16  version tag, UTF-8
//     48  32  authorization code, kept as read
//     80   4  installation id                84   4  country code: two letters, two zero bytes
//     88 2960 ten hall-of-fame rows of 296 bytes, best first:
//             0 debug mark, 1..15 zero, 16 name (256, UTF-8), 272 score,
//             276 wave, 280 difficulty, 284 zero, 288 time written (int64)
//   3048 detail   3052 frames per second   3056..3060 full screen, letterbox,
//   bilinear filter, vertical sync, frame-rate display   3064 sound quality
//   3068 effect volume   3072 music volume   3076 music in games   3077 mute
//   3080 key sensitivity   3084 touch sensitivity   3088 control method
//   3092 firing method   3096 debug keys   3097 in-game help
//   3098 32 game keyword, UTF-8   3130 network set-up done
//   3132 16 master-server address: family 2 (LE), port (big-endian), IPv4 address, 8 zero bytes
//   3148 connection type   3152 max players   3156 search range   3160 country index
//   3164 12 home location (3 floats)   3176 48 key bindings: control c of player p at 3176 + 8c + 4p
//   3224 chat key   3228 fire mouse button   3232 missile mouse button
//   3240 run start (int64 seconds since 1970)   3248 total play time (seconds)
//   3252 no player name   the rest zero.
//
// Values that later index a table or an array are checked as they are read:
// one out of range takes its default, with one log line.

#include "core/NetAddress.h"
#include "core/Utf8Field.h"

#include <cstdint>
#include <functional>
#include <string>

// One row of the hall of fame.
struct HIGHSCOREENTRY {
    static constexpr uint32_t kRecordBytes = 296;

    // The name, read within its field (a damaged file may leave no terminator).
    std::u16string getName() const { return readUtf8Field(name, sizeof name); }

    bool bDebugUsed = false;  // the game that made the row used debug commands
    char name[256] = {};      // UTF-8, zero-terminated inside the field
    int32_t score = 0;
    int32_t wave = 0;
    int32_t difficulty = 0;
    int64_t time = 0;  // seconds since 1970
};

class GameConfiguration {
public:
    static constexpr uint32_t kRecordBytes = 3272;
    static constexpr int kHighScoreCount = 10;
    static constexpr int kControlCount = 6;  // left, right, up, down, fire, alternative fire
    static constexpr int kKeyBindingCount = 2 * kControlCount;
    // Key codes index the input's key states: scan codes, then joystick buttons.
    static constexpr int32_t kKeyCodeCount = 456;
    static constexpr int32_t kCountryCount = 241;
    static constexpr int32_t kMinFps = 25;
    static constexpr int32_t kMaxFps = 125;
    static constexpr int32_t kMaxVolume = 24;

    // Seconds since 1970.
    using WallClock = std::function<int64_t()>;
    static int64_t systemTime();

    // Defaults, then the file. The clock stamps the run and the hall of fame.
    explicit GameConfiguration(WallClock clock = systemTime);
    // Adds this run's play time, then saves.
    ~GameConfiguration();
    GameConfiguration(const GameConfiguration&) = delete;
    GameConfiguration& operator=(const GameConfiguration&) = delete;

    // Every field at its default, the default hall of fame, the run starting now.
    void setDefaults();
    // Reads the file over the defaults when it verifies (false otherwise, the
    // values kept). A file there that does not verify is kept aside; one that
    // could not be moved is never saved over in this run. Either way the run
    // starts now, unless the stored start lies in the future, and an
    // installation id of 0 is drawn anew.
    bool load();
    // False when the file could not be written, which is logged, or must not
    // be (another game saves in the data folder); the old file then stays.
    bool save() const;
    static std::u16string getHighScoreFileName();

    // The ten default rows: 100000 down to 10000 points, waves 10 down to 1.
    void resetHighScores();
    // Inserts a row above the first row with a lower score, the last row
    // falling off; a score no higher than every row changes nothing. The row's
    // index, or -1.
    int addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool clean, std::u16string_view name);
    // Every key binding and the chat key that equal the code become unbound (0).
    void unbindKey(int32_t code);

    // The 3272-byte stored form, and back (with the range checks).
    void writeRecord(uint8_t* record) const;
    void readRecord(const uint8_t* record);

    int32_t& keyBinding(int player, int control) { return keyBindings[2 * control + player]; }

    char gameName[32];
    char versionTag[16];
    char authorizationCode[32];  // UTF-8; no screen of ours reads it, kept as read
    uint32_t installationId;
    char countryCode[4];
    HIGHSCOREENTRY highScores[kHighScoreCount];
    int32_t detailLevel;
    int32_t maxFps;
    bool bFullScreen;
    bool bAllowLetterbox;
    bool bBilinearFilter;
    bool bUseVSync;
    bool bShowFps;
    int32_t audioQuality;
    int32_t soundVolume;
    int32_t musicVolume;
    bool bInGameMusic;
    bool bMuteAudio;
    int32_t keySensitivity;
    int32_t touchSensitivity;
    int32_t controlMethod;
    int32_t firingMethod;
    bool bDebugKeys;
    bool bInGameHelp;
    char gameKeyword[32];
    bool bNetworkWizardDone;
    NetAddress masterServerAddress;
    int32_t connectionType;
    int32_t maxPlayers;
    int32_t searchRange;
    int32_t countryIndex;
    float homeLocation[3];
    int32_t keyBindings[kKeyBindingCount];
    int32_t chatKey;
    int32_t fireMouseButton;     // 0..3; above 3: none
    int32_t missileMouseButton;  // the same
    int64_t runStart;            // seconds since 1970
    int32_t totalPlayTime;       // seconds
    bool bNoPlayerName;

private:
    void checkRanges();

    WallClock clock;
    bool bFileMustStay = false;
};
