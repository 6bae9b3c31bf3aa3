#pragma once
// One player of a game, on every machine, as a child of the world root's
// player list: who the player is, the counters (score, lives, food, missiles,
// the extra-life schedule), the latest input as the server sees it and, on
// the player's own machine, the gathering of that input. It owns the rules
// for score, extra lives and missiles, bonuses, the multi-kill count, chat,
// and the player's part of a saved game. Its ship is a PlayerObject it makes.

#include "core/KivBase.h"
#include "core/ObjectLink.h"
#include "media/Vec3.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

class Packet;
class PlayerObject;
struct PlayerControls;

// The player's latest input, on the server.
struct PlayerInput {
    Vec3 pointer;
    Vec3 control;
    bool bStill = false;
    bool bFireHeld = false;
    bool bFirePressed = false;
    bool bFireReleased = false;
    bool bMissileHeld = false;
    bool bMissilePressed = false;
    bool bMissileReleased = false;
    int32_t pressedKey = 0;
    int32_t typedChar = 0;
};

class PlayerInfo : public KivBase {
public:
    KIV_DECLARE_CLASS()

    static constexpr int32_t kMaxPlayers = 4;
    static constexpr int32_t kKeyCount = 456;
    static constexpr int32_t kMaxNameLength = 256;
    static constexpr int32_t kMaxChatLength = 40;
    // A player's chat lines that go on at once; after them, one a second.
    static constexpr double kChatBurst = 3.0;
    // Where and how long the sender of a dropped line reads that it was
    // dropped: the bottom tip line, as long as the chat hint stays there.
    static constexpr int32_t kChatDroppedLine = 9;
    static constexpr double kChatDroppedSeconds = 4.0;
    static constexpr int32_t kBonusKinds = 12;
    static constexpr int32_t kFoodPerMissile = 50;
    // The distances between extra-life scores for difficulties 0, 1 and 2.
    // Nothing smaller is taken from a save or a peer: an extra life's own
    // bonus points must not reach the next extra life, or each would give
    // the next within the same addition, without end.
    static constexpr int32_t kExtraLifeSteps[3] = {1000000, 3000000, 10000000};
    static constexpr uint32_t SPECIAL_PACKET_MAGIC = 0xFEFDFCFBu;
    enum Bonus : int32_t {
        BONUS_PECKING_ORDER = 0,
        BONUS_EXTRA_LIFE = 1,
        BONUS_EXTRA_MISSILE = 2,
        BONUS_MAX_POWER = 3,
        BONUS_WEAPON = 4,
        BONUS_FIREPOWER = 5,
        BONUS_MULTI_KILL = 6,
        BONUS_CHARITY = 7,
        BONUS_SUPER_SIZE = 8,
        BONUS_CLEAN_SWEEP = 9,
        BONUS_EARLY_BIRD = 10,
        BONUS_MEDALS = 11,
    };

    PlayerInfo();
    // Destroys the ship.
    ~PlayerInfo() override;

    // The server's rules, or the own machine's input.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Counters of mode 0, then the ship's part; values read are checked
    // before they are taken.
    virtual void serializeProgress(int32_t mode, Packet& packet);

    static uint32_t playerID2color(int32_t playerID);
    // One frame of keyboard steering on the own machine: the held keys
    // accelerate, friction slows each axis, the control position moves.
    void steerWithKeys(const PlayerControls& controls, double dt);
    // One frame of the fingers: each new finger gets a role (pause, missile,
    // fire or steering) that it keeps while it stays down; then each acts.
    void handleTouches(const PlayerControls& controls);
    // One frame of steering towards the pointer, while pointer control holds.
    void steerToPointer(const PlayerControls& controls, double dt);

    enum TouchRole : int32_t { TOUCH_NONE = 0, TOUCH_PAUSE = 1, TOUCH_MISSILE = 2, TOUCH_STEER = 3, TOUCH_FIRE = 4 };
    void onEnemyKilled();
    PlayerObject* getShip() const;

    // Remote calls and their bodies.
    void construct(uint32_t host, int32_t id, const std::u16string& playerName);
    void local_construct(uint32_t host, int32_t id, const std::u16string& playerName);
    void sendInput(Vec3 pointerAt, Vec3 controlAt, bool bFireHeld, bool bMissileHeld, int32_t key, int32_t character);
    void local_setInput(Vec3 pointerAt, Vec3 controlAt, bool bFireHeld, bool bMissileHeld, int32_t key,
                        int32_t character);
    void sendChatMessage(const std::u16string& text);
    void local_sendChatMessage(const std::u16string& text);
    void setRemotePointer(float x, float y);
    void setPing(float seconds);
    void setLives(int32_t value);
    void local_setLives(int32_t value);
    void setExtraLifeSchedule(int32_t next, int32_t step);
    void addScore(int32_t points);
    void local_addScore(int32_t points);
    void setScore(int32_t value);
    void giveBonus(int32_t kind, int32_t value);
    void local_giveBonus(int32_t kind, int32_t value);
    void setFoodCount(int32_t value);
    void local_setFoodCount(int32_t value);
    void setMissiles(int32_t value);

    uint32_t hostID = 0;
    ObjectLink ship{this};
    std::u16string name;
    int32_t playerID = 0;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t foodCount = 0;
    int32_t missiles = 0;
    int32_t nextExtraLifeScore = 0;
    int32_t extraLifeStep = 0;
    float ping = 0.0f;
    bool bOutOfLives = false;
    bool bInputConsumed = false;
    // On the server: how many chat lines of this player may go on at once
    // (one more each second, up to kChatBurst), when that was counted, and
    // the lines dropped since the last that went.
    double chatAllowance = kChatBurst;
    double chatCountedAt = 0.0;
    int32_t chatDropped = 0;
    PlayerInput input;
    Vec3 delayedPosition;
    Vec3 delayedStep;
    float bank[2] = {0.0f, 0.0f};
    Vec3 remotePointer;
    // Clear from the start on the silent client of a shared computer.
    bool bPointerControl = true;
    int32_t pointerOffsetY = 0;
    int32_t lastInputFrame = 0;
    struct Sample {
        double time;
        Vec3 position;
    };
    std::deque<Sample> history;
    Vec3 pointerTarget;
    Vec3 controlPosition;
    Vec3 velocity;
    bool bFire = false;
    bool bMissile = false;
    int32_t pressedKey = 0;
    int32_t typedChar = 0;
    float maxSpeed = 512.0f;
    // The role of each finger down, by its tag.
    std::map<int32_t, int32_t> touchRoles;
    double lastKillTime = 0.0;
    int32_t recentKills = 0;

private:
    void tickServer();
    void tickOwnMachine(double time, double dt);
    // The pointer-control switch, the fingers, pointer steering, the mouse
    // buttons and the newly pressed key and typed character.
    void takePointerAndTyping(const PlayerControls& controls, double dt);
    void clampToPlayField();
    void updateDelayedPosition(double time, double dt);
};
