/*
 * Scrolls the star background by moving its blend camera's base position by an eased velocity on
 * each client frame. The constructor always adds the plain star layer. Off the server, at effect
 * detail 1 or more, it also adds a hyperspace layer that starts fully transparent. setSpeed sends
 * the values as a ContextStarfieldSetSpeedCall, and local_setSpeed restarts both easings from
 * their current values. The tick fades the hyperspace layer's alpha and wraps the camera's y by
 * kWrapHeight.
 */
#include "flow/ContextStarfield.h"

#include "core/ExecutesOnServerScope.h"
#include "core/KivCore.h"
#include "core/ReplicationRole.h"
#include "core/ResourceManager.h"
#include "flow/ContextStarfieldSetSpeedCall.h"
#include "media/BlendCamera.h"
#include "media/KivInput.h"
#include "media/Skin.h"
#include "media/VertexBuffer.h"
#include "net/SpawnableClasses.h"
#include "world/EffectDetail.h"
#include "world/StarfieldLayer.h"

KIV_REGISTER_GAME_CLASS(ContextStarfield, ContextBlender, RuntimeClass::nameToClassID(u"ContextStarfield"))
KIV_SPAWNABLE(ContextStarfield)

namespace {

constexpr int kDebugStarsKey = 61;  // F3
constexpr uint32_t kDebugSheetColour = 0x800000ff;

StarfieldLayer* makeLayer(const char16_t* sprite, bool hyperspace)
{
    auto* layer = new StarfieldLayer();
    layer->bHyperspace = hyperspace;
    layer->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, sprite)));
    return layer;
}

}  // namespace

ContextStarfield::ContextStarfield()
{
    addChild(makeLayer(u"starfield:0", false));
    ExecutesOnServerScope scope;
    if (!scope.bServer && effectDetailLevel() >= 1) {
        pHyperspaceLayer = makeLayer(u"starfieldHyperspace:0", true);
        addChild(pHyperspaceLayer);
        // Clears the alpha byte so the streaks stay invisible until hyperspaceFade rises.
        pHyperspaceLayer->color &= 0x00ffffff;
    }
}

void ContextStarfield::setSpeed(const Vec3& speed, bool hyperspace)
{
    ContextStarfieldSetSpeedCall call;
    call.target = this;
    call.speed = speed;
    call.bHyperspace = hyperspace;
    call.callRemote();
}

void ContextStarfield::local_setSpeed(const Vec3& speed, bool hyperspace)
{
    // Starting from the current value rather than the old target means a change in mid-ease does
    // not jump.
    velocity.start = velocity.value;
    velocity.target = speed;
    velocity.progress = 0.0f;
    hyperspaceFade.start = hyperspaceFade.value;
    hyperspaceFade.target = hyperspace ? 1.0f : 0.0f;
    hyperspaceFade.progress = 0.0f;
}

void ContextStarfield::tickContents(double time, double dt)
{
    KivBase::tick(time, dt);
    ExecutesOnServerScope scope;
    if (scope.bServer)
        return;
    velocity.tick(time, dt);
    if (pHyperspaceLayer) {
        hyperspaceFade.tick(time, dt);
        // A fade of 0.5 gives alpha 127, placed in the top byte while the colour bits are kept.
        const auto alpha = uint32_t(int32_t(hyperspaceFade.value * 255.0f));
        pHyperspaceLayer->color = (pHyperspaceLayer->color & 0x00ffffff) | (alpha << 24);
    }
    // Moves by velocity times dt: 40 units a second at dt 0.02 moves the camera 0.8 units that
    // frame.
    Vec3& base = blendCamera()->basePosition;
    const auto step = float(dt);
    base.x += velocity.value.x * step;
    base.y += velocity.value.y * step;
    base.z += velocity.value.z * step;
    // Subtracts once per frame and only when y is above kWrapHeight; a negative y is not wrapped.
    if (base.y > kWrapHeight)
        base.y -= kWrapHeight;
}

void ContextStarfield::renderContents()
{
    const ReplicationRole* role = ReplicationRole::current();
    const bool bServer = role && role->isServerRole();
    // Without a core, or with debug locked, the stars always draw.
    const bool bReleaseMode = !kivCore || kivCore->bDebugLocked;
    const KivInput* input = KivInput::active();
    if (bServer || bReleaseMode || (input && input->isKeyDown(kDebugStarsKey))) {
        KivBase::render();
        return;
    }
    // Otherwise the camera's visible plane is filled with the sheet colour in place of the stars.
    drawFilledRect(pCamera->planeInView(), kDebugSheetColour);
}
