/*
 * Holds the tuning shared by every test enemy and registers the test classes, then gives each test
 * call the fields it sends in its packet and what it does on each machine. A hit call hits its
 * target and then an optional second target, a construct call builds an enemy's parts, hit points,
 * circle and place, and a blast call hits every target around its source.
 */
#include "EnemyWorld.h"

#include "core/Packet.h"
#include "net/SpawnableClasses.h"
#include "world/AttachNode.h"

// Read by each TestEnemy constructor, so it must be set before the enemy is made; the test fixture
// resets it.
Tuning nextTuning;

KIV_REGISTER_GAME_CLASS(TestEnemy, Enemy, RuntimeClass::nameToClassID(u"TestEnemy"))
KIV_SPAWNABLE(TestEnemy)
KIV_REGISTER_GAME_CLASS(TestEnemyConstructCall, RPC, RuntimeClass::nameToClassID(u"TestEnemyConstructCall"))
KIV_REGISTER_GAME_CLASS(EnemyTestBlastCall, RPC, RuntimeClass::nameToClassID(u"EnemyTestBlastCall"))
KIV_REGISTER_GAME_CLASS(EnemyTestHitCall, RPC, RuntimeClass::nameToClassID(u"EnemyTestHitCall"))

void EnemyTestHitCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doPointer(attacker);
    packet.doInt(damage);
    packet.doInt(kind);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doPointer(circle);
    packet.doPointer(second);
    packet.doPointer(secondCircle);
}

void EnemyTestHitCall::execute()
{
    // The second target is hit after the first, inside this same call.
    static_cast<GameObject*>(target)->hit(attacker, damage, kind, x, y, 0.0f, circle);
    if (second)
        second->hit(attacker, damage, kind, x, y, 0.0f, secondCircle);
}

void TestEnemyConstructCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<Enemy>(packet);
    packet.doFloat16(x);
    packet.doFloat16(y);
    packet.doInt(hitPoints);
    packet.doFloat16(radius);
}

void TestEnemyConstructCall::execute()
{
    auto* enemy = static_cast<Enemy*>(target);
    enemy->createParts();
    enemy->setHitPoints(hitPoints);
    // The circle sits at the enemy's own origin (0, 0).
    enemy->addHitCircle(0.0f, 0.0f, radius);
    enemy->attachNode()->setPlacement({x, y, 0.0f}, 0.0f, 0.0f);
    enemy->placeAt(x, y);
}

void EnemyTestBlastCall::serializeArgs(Packet& packet)
{
    serializeTargetAs<GameObject>(packet);
    packet.doInt(damage);
}

void EnemyTestBlastCall::execute()
{
    auto* source = static_cast<GameObject*>(target);
    // A machine with no current controller does nothing for the blast.
    if (WorldController* controller = WorldController::current())
        controller->local_hitAllTargets(source, damage, 0, source->position);
}
