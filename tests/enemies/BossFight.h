#pragma once
// A boss fight on the lockstep harness. A boss that never rests and keeps
// firing never lets the clients, a few frames behind on the line, catch up
// with the server's positions: holdStill stops it where it is on every
// machine and ends its attacks, so that the world can settle and be
// compared.

#include "EnemyWorld.h"

#include "world/AttachNode.h"
#include "world/BezierMotion.h"

inline void holdStill(EnemyWorld& game, Enemy* boss)
{
    game.world.asServer([&] {
        boss->actionIntervalMin = 0.0;
        AttachNode* node = boss->attachNode();
        node->clearMotions();
        // A path a thousandth of a unit long that takes hours.
        auto* stay = new BezierMotion;
        game.world.server->registerObject(stay);
        stay->setSpeed(1.0e-4f, true);
        stay->rpcNetPostReplicate();
        stay->rpcNetOnInitialState();
        const Vec3 at = boss->position;
        stay->addPoint(at, {0.0f, 0.0f, 0.0f});
        stay->addPoint({at.x + 0.001f, at.y, at.z}, {0.0f, 0.0f, 0.0f});
        node->rpcAddChild(stay);
    });
}
