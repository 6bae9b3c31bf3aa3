#include "cutscenes/CutscenePropSpaceship360.h"

#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
// How far behind the ship's centre the flame sits, per unit of scale.
constexpr float kFlameBehind = 16.0f;

}  // namespace

CutscenePropSpaceship360::CutscenePropSpaceship360()
    : thrust(4.0f, 0),
      sheet(static_cast<Texture*>(ResourceManager::active()->find(true, u"spaceship360")))
{
    thrust.value = thrust.start = thrust.target = 1.0f;
}

CutscenePropSpaceship360::Frame CutscenePropSpaceship360::frameFor(float heading, int frameCount)
{
    // The sheet turns from straight up through the left to straight down;
    // the other half of the turn is the same frames mirrored. Worked in
    // double precision: a float heading of exactly down or up must not fall
    // a hair short of its step.
    constexpr double kQuarter = std::numbers::pi / 2.0;
    double turn = double(heading) - kQuarter;
    if (double(heading) < kQuarter)
        turn += 2.0 * std::numbers::pi;
    const double e = std::clamp(turn / (2.0 * std::numbers::pi), 0.0, 1.0);
    const int f = int(double(2 * frameCount - 2) * e);
    Frame frame{};
    frame.mirrored = f < frameCount;
    frame.index = frame.mirrored ? frameCount - 1 - f : f - frameCount + 1;
    frame.index = std::clamp(frame.index, 0, frameCount - 1);
    return frame;
}

void CutscenePropSpaceship360::tick(double time, double dt)
{
    thrust.tick(time, dt);
    while (heading < 0.0f)
        heading += kTwoPi;
    while (heading >= kTwoPi)
        heading -= kTwoPi;

    const Frame frame = frameFor(heading, int(sheet->skins.size()));
    if (Skin* skin = sheet->skins[size_t(frame.index)])
        body.pSkin = skin;
    body.position = position;
    body.rotation = rotation;
    body.scale = Vec3{frame.mirrored ? -scale.x : scale.x, scale.y, scale.z};
    body.updateXform();

    const float behind = -kFlameBehind * scale.y;
    exhaust.position = Vec3{position.x + behind * std::cos(heading), position.y + behind * 0.75f * std::sin(heading),
                            position.z};
    exhaust.rotation = Vec3{0.0f, 0.0f, heading};
    exhaust.updateXform();

    const float t = thrust.value * scale.y;
    float spread = kFlameBehind * scale.y;
    if (t > 1.0f)
        spread *= t;
    exhaust.flameScaleX = t;
    exhaust.flameScaleY = spread / exhaust.pSkin->height;
    exhaust.puffSpread = spread;
    exhaust.puffDistance = 60.0f * t;
    exhaust.thrust = t;
    exhaust.tick(time, dt);
}

void CutscenePropSpaceship360::render()
{
    exhaust.render();
    body.render();
}
