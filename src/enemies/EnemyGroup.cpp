/*
 * Moves member enemies as one formation and ends the group on the server. Each tick the group's
 * attach node advances; the group copies its position, and its angle too unless the node uses the
 * alternate heading mode. A joining member's node is parented to the group, so members follow it.
 * Kills reported through onMemberKilled track whether members fell in joining order, and finish
 * pays the bonus before marking the group dead.
 */
#include "enemies/EnemyGroup.h"

#include "core/ChildIterator.h"
#include "core/ExecutesOnClientScope.h"
#include "enemies/EnemyGroupAddMemberCall.h"
#include "enemies/EnemyGroupConstructCall.h"
#include "enemies/EnemyGroupSetUntouchableCall.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"
#include "world/MyRootObject.h"
#include "world/PlayerInfo.h"

KIV_REGISTER_GAME_CLASS(EnemyGroup, Enemy, RuntimeClass::nameToClassID(u"EnemyGroup"))
KIV_SPAWNABLE(EnemyGroup)

EnemyGroup::EnemyGroup()
{
    bCountsAsSpawned = false;
}

void EnemyGroup::tick(double time, double dt)
{
    if (AttachNode* node = attachNode()) {
        node->tick(time, dt);
        position = node->position;
        // The transform is rebuilt after each change, so rotation is applied on top of the new
        // position.
        updateXform();
        if (node->angleMode != AttachNode::ANGLE_HEADING_ALT) {
            rotation.z = node->angle;
            updateXform();
        }
    }
    {
        // Only the server decides when the group ends.
        ExecutesOnClientScope serverOnly;
        if (!serverOnly.bClient && isDone())
            finish();
    }
    Enemy::tick(time, dt);
}

bool EnemyGroup::isDone() const
{
    if (bEndWhenEmpty && isEmpty())
        return true;
    AttachNode* node = attachNode();
    // A node that removes its owner when done ends the group once the node has no children left.
    return node && node->bRemoveOwnerWhenDone && !node->getFirstChild();
}

void EnemyGroup::finish()
{
    MyRootObject* root = worldRoot();
    // Example: four kills in order beat kBonusAbove of 3, so each player gets the bonus with 4; a
    // single out-of-order kill cancels it.
    if (bOrderBonus && bInOrder && killedInOrder > kBonusAbove && root && root->playerInfoList)
        for (ChildIterator walk(root->playerInfoList); !walk.done(); walk.next())
            if (auto* player = dynamic_cast<PlayerInfo*>(walk.current()))
                player->giveBonus(PlayerInfo::BONUS_PECKING_ORDER, killedInOrder);
    bDead = true;
}

void EnemyGroup::setUntouchable(bool value)
{
    bUntouchable = value;
    for (ChildIterator walk(this); !walk.done(); walk.next())
        if (auto* member = dynamic_cast<GameObject*>(walk.current()))
            member->rpcSetUntouchable(value);
}

void EnemyGroup::onMemberKilled(Enemy* member)
{
    // Members join last, so the first child is the earliest member; killing it counts in order,
    // and any other kill clears bInOrder for good.
    if (member == getFirstChild())
        killedInOrder++;
    else
        bInOrder = false;
}

void EnemyGroup::addMember(Enemy* member)
{
    addChild(member);
    // Parenting the member's node to the group makes it move with the formation.
    if (AttachNode* node = member->attachNode())
        node->setParent(this);
}

void EnemyGroup::construct()
{
    EnemyGroupConstructCall call;
    call.target = this;
    call.callRemote();
}

void EnemyGroup::local_construct()
{
    createParts();
    // createParts builds the node first, so it exists by the time attachFactor is set.
    attachNode()->attachFactor = 1.0f;
}

void EnemyGroup::rpcAddMember(Enemy* member)
{
    EnemyGroupAddMemberCall call;
    call.target = this;
    call.member = member;
    call.callRemote();
}

void EnemyGroup::rpcSetUntouchable(bool value)
{
    EnemyGroupSetUntouchableCall call;
    call.target = this;
    call.value = value;
    call.callRemote();
}
