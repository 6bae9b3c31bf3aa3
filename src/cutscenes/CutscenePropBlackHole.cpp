/*
 * Each tick counts the child streaks and spawns at most one more while the count is below what the
 * hole's age wants. It then ticks the children, turns the hole backwards with the clock and scales
 * it by its time in state, capped at 2.
 */
#include "cutscenes/CutscenePropBlackHole.h"

#include "core/ResourceManager.h"
#include "cutscenes/EnergyPullStreak.h"
#include "media/Skin.h"
#include "world/EffectRandom.h"

#include <algorithm>
#include <numbers>

CutscenePropBlackHole::CutscenePropBlackHole(const Vec3& where) : centre(where)
{
    pSkin = static_cast<Skin*>(ResourceManager::active()->find(true, u"blackHole:0"));
    position = where;
    updateXform();
}

int CutscenePropBlackHole::wantedStreaks(double age)
{
    const double root = 2.0 * age + 1.0;
    // Worked: age 0 gives 1 streak, age 0.5 gives 4 and age 2 gives 25, which stays the cap from
    // then on.
    return int(std::min(25.0, double(int(root * root))));
}

void CutscenePropBlackHole::tick(double time, double dt)
{
    int streaks = 0;
    for (KivBase* child = getFirstChild(); child; child = static_cast<KivBase*>(child->pNext))
        ++streaks;
    if (streaks < wantedStreaks(timeInState))
        spawnStreak();
    KivBase::tick(time, dt);
    rotation.z = -float(time);
    updateXform();
    setScaleXY(float(std::min(timeInState, 2.0)));
}

void CutscenePropBlackHole::render()
{
    KivBase::render();
    Renderable::render();
}

void CutscenePropBlackHole::spawnStreak()
{
    const float angle = 2.0f * std::numbers::pi_v<float> * effectRandom();
    const float radius = 50.0f + 250.0f * effectRandom();
    auto* streak = new EnergyPullStreak(centre, radius, angle);
    streak->color = kStreakColour;
    addChild(streak);
}
