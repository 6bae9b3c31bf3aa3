/*
 * Runs the releaser group. The server counts down and hands held enemies into the group one at a
 * time, drawing a new random pause between the minimum and the maximum after each release.
 * Construct and hold go out as remote calls. Their local_ halves build the parts and the holder,
 * then take members in, so the holder must exist before a hold can land. The holder replicates
 * after the enemy's fields.
 */
#include "enemies/GroupReleaser.h"

#include "core/ExecutesOnClientScope.h"
#include "core/GlobalRandom.h"
#include "core/Packet.h"
#include "enemies/GroupReleaserConstructCall.h"
#include "enemies/GroupReleaserHoldMemberCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"

KIV_REGISTER_GAME_CLASS(GroupReleaser, EnemyGroup, RuntimeClass::nameToClassID(u"GroupReleaser"))
KIV_SPAWNABLE(GroupReleaser)

GroupReleaser::~GroupReleaser()
{
    // Destroying the holder takes any enemies never released with it.
    held.destroy();
}

void GroupReleaser::tick(double time, double dt)
{
    {
        // The scope tells whether this machine is a client; only the server counts down and
        // releases.
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient)
            releaseDue(dt);
    }
    EnemyGroup::tick(time, dt);
}

// An interval's overshoot is dropped: the next pause starts from 0.
void GroupReleaser::releaseDue(double dt)
{
    releaseCountdown -= dt;
    // One tick can release several enemies when dt spans more than one pause. If the holder runs
    // dry the loop returns with the countdown at or below 0, so the next enemy held is let go on
    // the following tick.
    while (releaseCountdown <= 0.0) {
        if (!held.releaseFirst(*this))
            return;
        const float low = float(releaseIntervalMin), high = float(releaseIntervalMax);
        // r lies in [0, 1), so the pause lies between the minimum and the maximum: with 2 and 6 s
        // and r = 0.25 it is 3 s.
        const float r = float(globalRandomDraw()) / 65536.0f;
        releaseCountdown = double(low + r * (high - low));
    }
}

void GroupReleaser::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    held.replicate(packet);
}

bool GroupReleaser::isEmpty() const
{
    return !getFirstChild() && !held.holdsAny();
}

void GroupReleaser::construct(double countdown, double intervalMin, double intervalMax)
{
    GroupReleaserConstructCall call;
    call.target = this;
    call.countdown = countdown;
    call.intervalMin = intervalMin;
    call.intervalMax = intervalMax;
    // The call carries the values; local_construct applies them wherever it runs.
    call.callRemote();
}

void GroupReleaser::local_construct(double countdown, double intervalMin, double intervalMax)
{
    // After this the attach node exists, which is what the construct call's check refuses on a
    // second construct.
    createParts();
    attachNode()->attachFactor = 1.0f;
    releaseCountdown = countdown;
    releaseIntervalMin = intervalMin;
    releaseIntervalMax = intervalMax;
    // The holder is made last; until it exists, accepts refuses every hold call.
    held.make();
}

void GroupReleaser::holdMember(Enemy* enemy)
{
    GroupReleaserHoldMemberCall call;
    call.target = this;
    call.enemy = enemy;
    call.callRemote();
}

void GroupReleaser::local_holdMember(Enemy* enemy)
{
    held.hold(enemy);
}
