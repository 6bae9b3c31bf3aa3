#pragma once
// The rocks, saucers, presents, rockets and scooters on the lockstep harness:
// the enemies' world (its sprites are theirs too), the controller's planet
// and progress set alike on every machine, and a comparer of what each of
// them replicates besides the enemy's part.

#include "EnemyWorld.h"

#include "enemies/Asteroid.h"
#include "enemies/Comet.h"
#include "enemies/FlyingSaucer.h"
#include "enemies/HomingRocket.h"
#include "enemies/Present.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

inline std::string compareCraft(KivBase* onServer, KivBase* onClient)
{
    char text[128] = "";
    auto velocityOff = [](const Vec3& a, const Vec3& b) {
        return std::fabs(a.x - b.x) > std::fabs(a.x) / 512.0f + 0.01f ||
               std::fabs(a.y - b.y) > std::fabs(a.y) / 512.0f + 0.01f;
    };
    if (auto* a = dynamic_cast<Asteroid*>(onServer)) {
        auto* b = static_cast<Asteroid*>(onClient);
        if (a->bLava != b->bLava || a->sizeClass != b->sizeClass || a->pointValue != b->pointValue ||
            velocityOff(a->velocity, b->velocity))
            std::snprintf(text, sizeof text, "asteroid %d: lava %d/%d size %d/%d points %d/%d", a->objectUID,
                          a->bLava, b->bLava, a->sizeClass, b->sizeClass, a->pointValue, b->pointValue);
    } else if (auto* comet = dynamic_cast<Comet*>(onServer)) {
        if (velocityOff(comet->velocity, static_cast<Comet*>(onClient)->velocity))
            std::snprintf(text, sizeof text, "comet %d: another velocity", comet->objectUID);
    } else if (auto* present = dynamic_cast<Present*>(onServer)) {
        if (velocityOff(present->velocity, static_cast<Present*>(onClient)->velocity))
            std::snprintf(text, sizeof text, "present %d: another velocity", present->objectUID);
    } else if (auto* saucer = dynamic_cast<FlyingSaucer*>(onServer)) {
        auto* b = static_cast<FlyingSaucer*>(onClient);
        if (saucer->saucerType != b->saucerType || saucer->pointValue != b->pointValue)
            std::snprintf(text, sizeof text, "saucer %d: type %d/%d points %d/%d", saucer->objectUID,
                          saucer->saucerType, b->saucerType, saucer->pointValue, b->pointValue);
    } else if (auto* rocket = dynamic_cast<HomingRocket*>(onServer)) {
        if (std::fabs(rocket->homingSpeed - static_cast<HomingRocket*>(onClient)->homingSpeed) > 0.5f)
            std::snprintf(text, sizeof text, "rocket %d: another speed", rocket->objectUID);
    }
    return text;
}

class CraftWorld : public EnemyWorld {
public:
    explicit CraftWorld(int clients = 1, LineConditions line = {}) : EnemyWorld(clients, line)
    {
        world.comparers.push_back(compareCraft);
    }

    // The running planet and progress on every machine's controller.
    void setPlanet(int32_t planet, float progress = 0.0f)
    {
        for (NetRole* role : world.roles()) {
            world.controller(*role)->planet = planet;
            world.controller(*role)->gameProgress = progress;
        }
    }

    // Frames until none of the objects is left on any machine; whether each
    // machine held every one of them on the way (false also when the time
    // passes first). On a bad line a client may get an object late, but
    // never not at all. onEverywhere runs once for each object, as soon as
    // every machine holds it.
    bool eachSeenEverywhereUntilGone(const std::vector<int32_t>& uids, double seconds,
                                     const std::function<void(int32_t)>& onEverywhere = {})
    {
        std::map<int32_t, std::set<const NetRole*>> seen;
        std::set<int32_t> reported;
        const bool bGone = world.runUntil([&] {
            bool bAnyLeft = false;
            for (int32_t uid : uids) {
                size_t holding = 0;
                for (NetRole* role : world.roles())
                    if (role->findObject(uint32_t(uid))) {
                        seen[uid].insert(role);
                        holding++;
                    }
                bAnyLeft = bAnyLeft || holding > 0;
                if (holding == world.roles().size() && reported.insert(uid).second && onEverywhere)
                    onEverywhere(uid);
            }
            return !bAnyLeft;
        }, seconds);
        for (int32_t uid : uids)
            if (seen[uid].size() != world.roles().size())
                return false;
        return bGone;
    }

    // The copy of the server's object uid on client i.
    template <class T>
    T* onClient(int32_t uid, int client = 0)
    {
        return on<T>(*world.clients[size_t(client)], uid);
    }
};
