#pragma once
// The blast of a super missile or a super mine, run on every machine: 10000
// damage to every enemy (each once), every enemy shot wiped out; on clients a
// shock ring of the special's colour, the missile's sparks, a camera shake and
// the explosion. Pick-ups and the players' own objects are left alone.

#include <cstdint>

class GameObject;

struct SpecialBlast {
    static constexpr int32_t kDamage = 10000;
    static constexpr uint32_t kMissileColour = 0xFFFF8000u;
    static constexpr uint32_t kMineColour = 0xFF00C0FFu;

    static void explode(GameObject* source, uint32_t ringColour, bool bSparks);
};
