#pragma once
// The weapons' tests on the lockstep harness: the real weapons, launcher and
// ring equip the ships, image-less sprites stand in for the pictures the
// clients make (the shots' and the specials'), and the comparer also checks
// every weapon's type, level and volley count.

#include "support/LockstepWorld.h"
#include "support/ShotResources.h"

#include "media/Context.h"

#include "weapons/Weapon.h"
#include "weapons/WeaponFork.h"
#include "weapons/WeaponGatling.h"
#include "weapons/WeaponsEquipment.h"
#include "world/PlayerInfo.h"
#include "world/PlayerObject.h"

#include <cstdio>
#include <memory>
#include <string>

// The sprites the specials look up besides the shots'.
inline void addSpecialSprites(SpriteSheet& sheet)
{
    struct Sprite {
        const char16_t* name;
        int32_t frames;
        int32_t width;
        int32_t height;
    };
    static constexpr Sprite kSprites[] = {
        {u"ring", 4, 64, 16},        {u"ring2", 1, 64, 16},     {u"superMissile", 4, 32, 16},
        {u"energyPull2", 1, 96, 24}, {u"explosion", 8, 32, 32}, {u"exhaust", 1, 16, 16},
        {u"smoke", 8, 32, 32},
    };
    for (const Sprite& sprite : kSprites)
        sheet.add(sprite.name, sprite.frames, sprite.width, sprite.height);
}

inline std::string compareWeapons(KivBase* onServer, KivBase* onClient)
{
    auto* a = dynamic_cast<Weapon*>(onServer);
    if (!a)
        return "";
    auto* b = static_cast<Weapon*>(onClient);
    int32_t countA = 0, countB = 0;
    if (auto* fork = dynamic_cast<WeaponFork*>(a))
        countA = fork->shotCounter, countB = static_cast<WeaponFork*>(b)->shotCounter;
    if (auto* gatling = dynamic_cast<WeaponGatling*>(a))
        countA = gatling->shotCounter, countB = static_cast<WeaponGatling*>(b)->shotCounter;
    if (a->type == b->type && a->level == b->level && countA == countB)
        return "";
    char text[128];
    std::snprintf(text, sizeof text, "weapon %d/%d/%d against %d/%d/%d", a->type, a->level, countA, b->type, b->level,
                  countB);
    return text;
}

class WeaponWorld {
public:
    explicit WeaponWorld(int clients = 1, int32_t gameType = NetRole::GAME_LOCAL, LineConditions line = {})
    {
        addSpecialSprites(resources.sheet);
        world = std::make_unique<LockstepWorld>(clients, gameType, line);
        // The roles tick under the game's screen: its camera sees the play
        // field, and shots that leave it end.
        world->core.pCurrentContext = &screen;
        ShipEquipment::install(&equipment);
        world->comparers.push_back(compareWeapons);
    }
    ~WeaponWorld()
    {
        world->core.pCurrentContext = nullptr;
        world.reset();
        resources.sheet.holder.destroyChildren();
    }

    // Every ship in play and past its spawn ring.
    bool allPlaying(double patience = 20.0)
    {
        return world->runUntil([&] {
            if (!world->allJoined())
                return false;
            for (size_t i = 0; i < world->clients.size(); ++i) {
                PlayerObject* ship = world->ship(int(i));
                if (ship->state != PlayerObject::STATE_PLAYING || ship->isShielded())
                    return false;
            }
            return true;
        }, patience);
    }

    Weapon* weapon(int client, NetRole* on = nullptr)
    {
        PlayerObject* ship = world->ship(client, on);
        return ship ? static_cast<Weapon*>(ship->weapon()) : nullptr;
    }

    // The server gives player client a weapon, as a pick-up does.
    void giveWeapon(int client, int32_t type, int32_t level)
    {
        world->asServer([&] { world->ship(client)->setWeapon(type, level); });
    }

    ShotResources resources;
    Context screen;
    WeaponsEquipment equipment;
    std::unique_ptr<LockstepWorld> world;
};
