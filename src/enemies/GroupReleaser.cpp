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
    if (KivBase* held = heldMembers()) {
        heldLink.setTarget(nullptr);
        held->destroy();
    }
}

void GroupReleaser::tick(double time, double dt)
{
    {
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient)
            releaseDue(dt);
    }
    EnemyGroup::tick(time, dt);
}

// An interval's overshoot is dropped: the next pause starts from 0.
void GroupReleaser::releaseDue(double dt)
{
    KivBase* held = heldMembers();
    releaseCountdown -= dt;
    while (releaseCountdown <= 0.0) {
        auto* next = held ? dynamic_cast<Enemy*>(held->getFirstChild()) : nullptr;
        if (!next)
            return;
        held->rpcRemoveChild(next);
        next->rpcSetUntouchable(false);
        rpcAddMember(next);
        const float low = float(releaseIntervalMin), high = float(releaseIntervalMax);
        const float r = float(globalRandomDraw()) / 65536.0f;
        releaseCountdown = double(low + r * (high - low));
    }
}

void GroupReleaser::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    KivBase* held = heldMembers();
    packet.doPointer2(held);
    if (packet.bWriting || packet.hasError())
        return;
    // The holder is a plain container and nothing else.
    if (held && held->getRuntimeClass() != &KivBase::classRecord) {
        packet.setError();
        return;
    }
    heldLink.setTarget(held);
}

bool GroupReleaser::isEmpty() const
{
    KivBase* held = heldMembers();
    return !getFirstChild() && !(held && held->getFirstChild());
}

void GroupReleaser::construct(double countdown, double intervalMin, double intervalMax)
{
    GroupReleaserConstructCall call;
    call.target = this;
    call.countdown = countdown;
    call.intervalMin = intervalMin;
    call.intervalMax = intervalMax;
    call.callRemote();
}

void GroupReleaser::local_construct(double countdown, double intervalMin, double intervalMax)
{
    createParts();
    attachNode()->attachFactor = 1.0f;
    releaseCountdown = countdown;
    releaseIntervalMin = intervalMin;
    releaseIntervalMax = intervalMax;
    auto* held = new KivBase;
    heldLink.setTarget(held);
    NetRole::current()->registerObject(held);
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
    if (KivBase* held = heldMembers())
        held->rpcAddChild(enemy);
    enemy->rpcSetUntouchable(true);
}
