/*
 * Draws the scene-change wipe from its current level. tick moves wipeLevel toward wipeTarget. Each
 * render rebuilds the strips of one spiral arm at that level, an opaque band plus two feathers
 * fading to clear, and draws the arm twice, half a turn apart, through the overlay's transform.
 */
#include "engine/FadingOverlay.h"

#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/VertexBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kClearBlack = 0x00000000;
// The arms' greatest thickness, in design units, at full level.
constexpr float kArmThickness = 150.0f;

// The three strips of one arm at level v: the black band and its two feathers.
struct ArmStrips {
    VertexBuffer band{2 * FadingOverlay::kArmPoints};
    VertexBuffer outerFeather{2 * FadingOverlay::kArmPoints};
    VertexBuffer innerFeather{2 * FadingOverlay::kArmPoints};
};

void setPair(VertexBuffer& strip, int i, float cosine, float sine, float r1, uint32_t c1, float r2, uint32_t c2)
{
    strip.vertices[2 * i] = Vertex{cosine * r1, sine * r1, 0.0f, c1, 0.0f, 0.0f};
    strip.vertices[2 * i + 1] = Vertex{cosine * r2, sine * r2, 0.0f, c2, 0.0f, 0.0f};
}

// At level 0 to 0.5 the arms grow to two full turns and thicken; from 0.5 to
// 1 their inner ends thicken until black covers the screen.
void buildArm(ArmStrips& arm, float level, float reach)
{
    // a winds the arm in over the first half of the level, and b thickens its inner end over the
    // second: level 0.25 gives a = 0.5 and b = 0, while level 0.75 gives a = 1 and b = 0.5.
    const float a = std::clamp(level / 0.5f, 0.0f, 1.0f);
    const float b = std::clamp((level - 0.5f) * 2.0f, 0.0f, 1.0f);
    const float thickest = kArmThickness * level;
    for (int i = 0; i < FadingOverlay::kArmPoints; ++i) {
        const float t = float(i) / float(FadingOverlay::kArmPoints - 1);
        // t runs from the outer end (0) to the inner end (1), so the arm covers angles from 4π
        // down to 4π(1 - a), which is two full turns once a = 1.
        const float angle = 4.0f * kPi * (1.0f - a * t);
        const float thickness = thickest + (thickest * b - thickest) * t;
        // r is the band's outer edge. At the outer end it is reach plus half the thickness, which
        // centres the band on reach, and it falls to 0 at the centre once a = 1.
        const float r = angle / (4.0f * kPi) * reach + (1.0f - t) * 0.5f * thickness;
        const float q = std::max(r - thickness, 0.0f);
        // The feathers reach a quarter of the band's width past each edge and overlap the band by
        // one unit.
        const float outside = q + 1.25f * (r - q);
        const float inside = r - 1.25f * (r - q);
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        setPair(arm.band, i, cosine, sine, r, kOpaqueBlack, q, kOpaqueBlack);
        setPair(arm.outerFeather, i, cosine, sine, outside, kClearBlack, r - 1.0f, kOpaqueBlack);
        setPair(arm.innerFeather, i, cosine, sine, q + 1.0f, kOpaqueBlack, inside, kClearBlack);
    }
    arm.band.upload();
    arm.outerFeather.upload();
    arm.innerFeather.upload();
}

}  // namespace

FadingOverlay::FadingOverlay()
{
    bSkipVisibility = true;
}

void FadingOverlay::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const float step = float(dt);
    // The level steps by dt toward the target and stops on it: level 0.9, target 1 and dt 0.25
    // give 1.
    if (wipeLevel < wipeTarget)
        wipeLevel = std::min(wipeLevel + step, wipeTarget);
    else if (wipeLevel > wipeTarget)
        wipeLevel = std::max(wipeLevel - step, wipeTarget);
}

void FadingOverlay::render()
{
    if (wipeLevel == 0.0f || bHidden)
        return;
    KivGraphics& graphics = *KivGraphics::active();
    const float halfWidth = float(graphics.designWidth / 2);
    const float halfHeight = float(graphics.designHeight / 2);
    ArmStrips arm;
    // reach is the centre-to-corner distance: an 800 by 600 design gives 500.
    buildArm(arm, wipeLevel, std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight));
    for (float turn : {kPi / 4.0f, 5.0f * kPi / 4.0f}) {
        DeviceTransforms::setWorld(Matrix::rotationZ(turn) * xform);
        // The band is opaque, so it is drawn unblended; the feathers need blending for their alpha
        // to fade.
        graphics.device.setAlphaBlend(false);
        arm.band.draw(nullptr, VertexBuffer::TRIANGLE_STRIP);
        graphics.device.setAlphaBlend(true);
        if (bFeathered) {
            arm.outerFeather.draw(nullptr, VertexBuffer::TRIANGLE_STRIP);
            arm.innerFeather.draw(nullptr, VertexBuffer::TRIANGLE_STRIP);
        }
    }
}
