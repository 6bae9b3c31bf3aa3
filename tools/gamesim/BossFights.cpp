/*
 * Follows boss fights on the server frame by frame: afterFrame opens a Fight when a planet's last
 * wave is running and no fight is open, keeps its time current, and closes it in the first frame
 * the wave no longer runs. While a fight is open the server's objects are scanned every 50 frames
 * and each newly seen enemy type whose name contains "Boss" is added. summary turns the list into
 * one line.
 */
#include "BossFights.h"

#include "enemies/Enemy.h"
#include "flow/GameController.h"
#include "net/NetRole.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace {

// The bosses in play are looked for every half second of a fight: a boss
// lives much longer than that.
constexpr int32_t kFramesBetweenLooks = 50;

}  // namespace

bool BossFights::onBossWave(const GameController& controller)
{
    // A planet outside 0..kPlanetCount-1 is no planet, which also guards the index; the boss wave
    // is the planet's last, waveInPlanet equal to its count minus one.
    const bool bOnAPlanet = controller.planet >= 0 && controller.planet < GameController::kPlanetCount;
    return bOnAPlanet && controller.waveInPlanet == controller.wavesPerPlanet[size_t(controller.planet)] - 1;
}

void BossFights::afterFrame(NetRole& server, const GameController& controller, double simulated)
{
    const bool bRunning = controller.state == GameController::STATE_WAVE_RUNNING;
    const bool bFighting = !fights.empty() && !fights.back().bOver;
    // framesSinceLook starts at the limit, so the first look happens in this same frame.
    if (!bFighting && bRunning && onBossWave(controller)) {
        fights.push_back({controller.wave, {controller.waveGeneratorName}, 0.0, false});
        startedAt = simulated;
        framesSinceLook = kFramesBetweenLooks;
    }
    if (fights.empty() || fights.back().bOver)
        return;
    Fight& fight = fights.back();
    // The time is set before the check, so a closed fight's seconds run to the frame that saw the
    // wave stop.
    fight.seconds = simulated - startedAt;
    if (!bRunning) {
        fight.bOver = true;
        return;
    }
    if (++framesSinceLook >= kFramesBetweenLooks) {
        framesSinceLook = 0;
        noteBosses(server, fight);
    }
}

std::vector<std::string> BossFights::bossesIn(NetRole& role)
{
    std::vector<std::string> names;
    for (const auto& [uid, object] : role.objectMap) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (!enemy)
            continue;
        std::string name = typeName(*enemy);
        // Only enemies whose type name contains "Boss" count.
        if (name.find("Boss") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

std::string BossFights::typeName(const KivBase& object)
{
    std::string name = typeid(object).name();
    // The leading digits of the type name are stripped: "8BossKind" becomes "BossKind".
    name.erase(0, name.find_first_not_of("0123456789"));
    return name;
}

void BossFights::noteBosses(NetRole& server, Fight& fight)
{
    // Each name is noted once per fight, in the order first seen.
    for (const std::string& name : bossesIn(server))
        if (std::find(fight.bosses.begin(), fight.bosses.end(), name) == fight.bosses.end())
            fight.bosses.push_back(name);
}

std::string BossFights::summary() const
{
    // A fight with no boss noted is named by its wave.
    std::string text = std::to_string(fights.size());
    const char* separator = ": ";
    for (const Fight& fight : fights) {
        std::string names;
        for (const std::string& boss : fight.bosses)
            names += (names.empty() ? "" : "+") + boss;
        char line[64];
        if (fight.bOver)
            std::snprintf(line, sizeof line, " %.1f s", fight.seconds);
        else
            std::snprintf(line, sizeof line, " unfinished");
        text += separator + (names.empty() ? "wave " + std::to_string(fight.wave) : names) + line;
        separator = ", ";
    }
    return text;
}
