// The CPU cost of a busy screen of world effects: 300 live particles, 20 ship
// exhausts with their puffs and 10 curved strips whose bend changes every
// frame, ticked and drawn each frame on the recording device (which writes
// every call it gets as a line of text).

#include "BenchEngine.h"
#include "BenchTargets.h"

#include "core/ResourceManager.h"
#include "media/Context.h"
#include "media/ParticleBurst.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "platform/RecordingGraphicsBackend.h"
#include "world/BurstParticle.h"
#include "world/CurvedStrip.h"
#include "world/ExhaustSpaceship.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMicroseconds = 10000.0;
constexpr double kGoalMicroseconds = kFrameMicroseconds * 0.05;
constexpr int kParticles = 300;
constexpr int kExhausts = 20;
constexpr int kStrips = 10;

// Registers name and name:i for frames frames of 32 x 32 on one texture.
void addSprite(ResourceManager& resources, KivBase& holder, const std::u16string& name, int frames)
{
    auto* texture = new Texture(32 * frames, 32, 0);
    holder.addChild(texture);
    while (int(texture->skins.size()) < frames)
        texture->skins.push_back(new Quad);
    for (int i = 0; i < frames; ++i) {
        auto* frame = static_cast<Quad*>(texture->skins[size_t(i)]);
        frame->pTexture = texture;
        frame->setSourceRect({i * 32, 0, 32, (i + 1) * 32});
        resources.addResource(frame, name + u":" + std::u16string(1, char16_t(u'0' + i)));
    }
    resources.addResource(texture, name);
}

// A tentacle arm: a strip bent a little differently every frame.
class BentArm : public Renderable {
public:
    BentArm(Texture* texture, float x, float y, float phase) : phase(phase)
    {
        auto* strip = new CurvedStrip;
        strip->pTexture = texture;
        strip->updateSize();
        strip->segments = 16;
        strip->resizeVertices();
        strip->setAlignment(4);
        bOwnsSkin = true;
        const Vec3 where{x, y, 0.0f};
        setPlacement(strip, &where, nullptr, nullptr, nullptr);
    }
    void tick(double time, double dt) override
    {
        KivBase::tick(time, dt);
        static_cast<CurvedStrip*>(pSkin)->setBend(std::sin(float(time) * 2.0f + phase) * 2.0f);
    }

private:
    float phase;
};

// A ship's flame that swings as its ship steers.
class SteeredExhaust : public ExhaustSpaceship {
public:
    SteeredExhaust(float x, float y) : home{x, y, 0.0f} {}
    void tick(double time, double dt) override
    {
        position = home;
        rotation.z = -1.57f + 0.3f * std::sin(float(time));
        ExhaustSpaceship::tick(time, dt);
    }

private:
    Vec3 home;
};

void BM_EffectsFrame(benchmark::State& state)
{
    bench::BenchEngine<RecordingGraphicsBackend> engine;
    ResourceManager& resources = *engine.engine->pResourceManager;
    KivBase sprites;
    for (const char16_t* name : {u"particle1", u"circleBlur", u"exhaustSpaceship"})
        addSprite(resources, sprites, name, 5);
    auto* armTexture = new Texture(128, 32, 0);
    sprites.addChild(armTexture);

    Context screen;
    // Particles that stay alive for the whole run.
    auto* burst = new ParticleBurst;
    for (int i = 0; i < kParticles; ++i) {
        const Vec3 start{float(i % 30) * 20.0f - 300.0f, float(i / 30) * 20.0f - 100.0f, 0.0f};
        const Vec3 end{start.x + 15.0f, start.y + 10.0f, 0.0f};
        burst->addChild(new BurstParticle(start, end, float(i), 0xFFFFC080, 1e-6));
    }
    screen.addChild(burst);
    for (int i = 0; i < kExhausts; ++i)
        screen.addChild(new SteeredExhaust(float(i) * 35.0f - 350.0f, -200.0f));
    for (int i = 0; i < kStrips; ++i)
        screen.addChild(new BentArm(armTexture, float(i) * 70.0f - 350.0f, 150.0f, float(i)));
    engine.frame(&screen);
    for (auto _ : state) {
        engine.frame(&screen);
        // The device keeps every call; only this frame's are wanted.
        engine.device.calls.clear();
    }
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndCheck(argc, argv, [](const bench::Timings& timings) {
        const double frame = bench::microseconds(timings, "BM_EffectsFrame");
        if (frame >= 0.0)
            bench::printTarget("300 particles, 20 exhausts and 10 strips ticked and drawn", frame, "us per frame",
                               "< 500, 5 % of a 10 ms frame", frame < kGoalMicroseconds);
    });
}
