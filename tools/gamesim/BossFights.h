#pragma once
// The boss fights of a simulated game, seen on the server: a fight starts as
// the last wave of a planet starts running and ends as the wave is cleared;
// each fight notes what the wave's selection built and the bosses that took
// part (a boss that comes out of another is one more), and the simulated
// seconds it took.

#include <cstdint>
#include <string>
#include <vector>

class GameController;
class KivBase;
class NetRole;

class BossFights {
public:
    struct Fight {
        int32_t wave = 0;
        std::vector<std::string> bosses;
        double seconds = 0.0;
        bool bOver = false;
    };

    // After each frame, with the server's controller and the simulated time.
    void afterFrame(NetRole& server, const GameController& controller, double simulated);
    // "N: A 12.3 s, B+C 40.0 s" (an unfinished fight "unfinished").
    std::string summary() const;
    // Whether the server's controller runs the last wave of a planet.
    static bool onBossWave(const GameController& controller);
    // The bosses in a role's world, by the names of their C++ types.
    static std::vector<std::string> bossesIn(NetRole& role);
    // The name of an object's C++ type: the registry's names are not meant
    // for reading.
    static std::string typeName(const KivBase& object);

    std::vector<Fight> fights;

private:
    void noteBosses(NetRole& server, Fight& fight);

    double startedAt = 0.0;
    int32_t framesSinceLook = 0;
};
