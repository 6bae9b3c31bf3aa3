/*
 * Forms the base of the tapering enemy beams. A concrete beam calls build to pick its sprite,
 * sound and scroll speed, and launch sends a remote call whose local_launch sets the point, angle,
 * width and rate on every machine. Each tick advances progress by rate, and width turns progress
 * into the cone's width. While the cone is fully open, the server hits at most one ship circle per
 * tick; clients scroll and reshape the strip instead.
 */
#include "weapons/TaperBeam.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "media/StripQuad.h"
#include "net/NetRole.h"
#include "weapons/TaperBeamLaunchCall.h"
#include "world/BeamStrip.h"
#include "world/ComponentRef.h"
#include "world/HitCircle.h"

#include <algorithm>
#include <cmath>

// Only the three concrete beams are made by peers.
KIV_REGISTER_GAME_CLASS(TaperBeam, Projectile, RuntimeClass::nameToClassID(u"TaperBeam"))

TaperBeam::TaperBeam()
{
    bRemoveOnImpact = false;
}

TaperBeam::~TaperBeam()
{
    // The looping sound is stopped only when a network role exists.
    if (NetRole::current())
        loopSound.stop(0.25);
    emitter.setTarget(nullptr);
}

void TaperBeam::build(const char16_t* spriteName, const char16_t* soundName, float newStartWidth,
                      float newScrollSpeed)
{
    ResourceManager& resources = *ResourceManager::active();
    beamSound = static_cast<Sound*>(resources.find(true, soundName));
    startWidth = newStartWidth;
    scrollSpeed = newScrollSpeed;
    // The strip copies its shape from the named sprite and is laid out at the drawn length of 1000
    // with both widths 8, until tick reshapes it.
    auto* made = new StripQuad(kSegments);
    BeamStrip::copyShapeFrom(*made, *static_cast<const Quad*>(resources.find(true, spriteName)));
    made->bTexelMapped = true;
    BeamStrip::updateVertices(*made, kDrawnLength, 8.0f, 8.0f);
    made->setAlignment(4);
    bOwnsSkin = true;
    setSkin(made);
}

StripQuad* TaperBeam::strip() const
{
    // The cast is unchecked, so this holds only once build has set the skin; tick tests pSkin
    // first.
    return static_cast<StripQuad*>(pSkin);
}

float TaperBeam::width(bool* bOpen) const
{
    bool bFull = false;
    float w;
    // Opening eases out: at progress 0.125, t is 0.5 and w is maxWidth × 0.75. Closing eases in:
    // at 0.875, t is 0.5 and w is maxWidth × 0.25. Past 1, w is 0.
    if (progress < 0.25f) {
        const float t = std::clamp(progress / 0.25f, 0.0f, 1.0f);
        w = maxWidth * (1.0f - (1.0f - t) * (1.0f - t));
    } else if (progress > 0.75f) {
        const float t = std::clamp((progress - 0.75f) * 4.0f, 0.0f, 1.0f);
        w = maxWidth * (1.0f - t) * (1.0f - t);
    } else {
        w = maxWidth;
        bFull = true;
    }
    if (bOpen)
        *bOpen = bFull;
    return w;
}

// The beam stays where it was launched; it does not follow its emitter.
void TaperBeam::tick(double, double dt)
{
    // rate is progress per second. A rate of 0.5 gives a beam 2 s long, fully open from 0.5 s to
    // 1.5 s.
    progress += float(rate * dt);
    bool bOpen = false;
    const float w = width(&bOpen);
    NetRole* role = NetRole::current();
    if (role && role->bIsServer) {
        KivBase* ships = playerList();
        if (bOpen && ships) {
            // Each child of the player list is taken as a ComponentRef whose circle is tested. The
            // loop stops at the first hit, so at most one ship is struck per tick.
            for (ChildIterator walk(ships); !walk.done(); walk.next()) {
                HitCircle* circle = static_cast<ComponentRef*>(walk.current())->circle();
                if (isUsable(circle) && circle->insideBeamCone(heading, w, position, true)) {
                    rpcCollide(circle);
                    break;
                }
            }
        }
        // The server also ends the beam once the emitter link is empty.
        if (progress >= 1.0f || !emitter.pTarget)
            bDead = true;
    } else if (role && pSkin) {
        StripQuad& quad = *strip();
        // The texture scroll wraps at 256, so the offset stays bounded.
        quad.texelOffset.x = std::fmod(quad.texelOffset.x + scrollSpeed * float(dt), 256.0f);
        // The far width is the drawn length times sin(w), so w acts as a half-angle: w = 0.1 gives
        // about 99.8 units at the far end.
        BeamStrip::updateVertices(quad, kDrawnLength, startWidth, kDrawnLength * std::sin(w));
    }
}

void TaperBeam::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    // rate is a double, so it goes through a float copy and is stored back only on a clean read.
    // maxWidth and progress are read straight into place.
    float rateValue = float(rate);
    packet.doFloat16(maxWidth);
    packet.doFloat16(progress);
    packet.doFloat16(rateValue);
    if (!packet.bWriting && !packet.hasError())
        rate = rateValue;
}

void TaperBeam::launch(GameObject* newEmitter, float x, float y, float angle, float newMaxWidth, float newRate)
{
    TaperBeamLaunchCall call;
    call.target = this;
    call.emitter = newEmitter;
    call.x = x;
    call.y = y;
    call.angle = angle;
    call.maxWidth = newMaxWidth;
    call.rate = newRate;
    call.callRemote();
}

void TaperBeam::local_launch(GameObject* newEmitter, float x, float y, float angle, float newMaxWidth,
                             double newRate)
{
    // The link lets the server end the beam when its emitter goes away.
    emitter.setTarget(newEmitter);
    placeAt(x, y);
    heading = angle;
    headingVector = {std::cos(angle), std::sin(angle), 0.0f};
    rotation.z = angle;
    updateXform();
    maxWidth = newMaxWidth;
    rate = newRate;
    // If build found no sound, the beam stays silent.
    if (beamSound)
        loopSound.update(beamSound, position, 0.25, 0.0f);
}
