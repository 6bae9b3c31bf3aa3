#pragma once
// The steps every wave generator shares. A wave is built inside the
// controller's state entry, which runs on the server and on every client:
// each machine creates the same objects in the same order, so they get the
// same ids, and draws the same network random numbers; the calls made while
// building run locally everywhere and nothing travels. Every object is
// built the same way: created, registered with the next free id,
// constructed by its construct call, then its post-replication and
// initial-state hooks run, and only then is it configured and attached.
//
// Coordinates are design pixels with the origin at the screen's centre, y
// upwards; headings are radians, 0 along +x.

#include "media/Vec3.h"
#include "net/NetRole.h"

#include <cstdint>
#include <initializer_list>
#include <numbers>

class BezierMotion;
class Enemy;
class EnemyGroup;
class FormationGroup;
class GameController;
class GroupReleaser;
class LinearMotion;
class SpinMotion;

class WaveBuilder {
public:
    static constexpr float kPi = std::numbers::pi_v<float>;
    static constexpr float kTwoPi = 2.0f * kPi;

    explicit WaveBuilder(GameController& controller);

    // "Wave %d" on messenger line 1, the title on line 2 and a second title
    // line, when there is one, on line 3; three seconds each.
    void showTitle(int32_t titleText, int32_t secondText = 0);
    // One text on a messenger line for three seconds.
    void showLine(int32_t line, int32_t text);
    // The "DANGER ZONE!" ring around a point near the bottom edge, where
    // the ships wait: what rises from below passes through it.
    void markDangerBelow();

    // A new object built in the order above, constructed by the given call
    // (a function of the object).
    template <class T, class Construct>
    T* build(Construct&& construct)
    {
        T* object = new T;
        role.registerObject(object);
        construct(*object);
        object->rpcNetPostReplicate();
        object->rpcNetOnInitialState();
        return object;
    }
    // The same with the class's own construct call without arguments.
    template <class T>
    T* build()
    {
        return build<T>([](T& object) { object.construct(); });
    }

    // A wave group: ends when empty, pays the in-order bonus.
    EnemyGroup* group();
    GroupReleaser* releaser(double countdown, double intervalMin, double intervalMax);
    FormationGroup* formationGroup(int32_t maxActive);

    struct PathPoint {
        Vec3 position;
        // The direction of travel through the point.
        Vec3 handle;
    };
    // The enemy's way in: a Bezier motion at the speed (a rate, or pixels a
    // second) through the points, queued on the enemy's node. With
    // bEndAttached the enemy ends fully in its group's placement; otherwise
    // the motion keeps the node's factor.
    BezierMotion* entryPath(Enemy& enemy, float speed, bool bIsRate, std::initializer_list<PathPoint> points,
                            bool bEndAttached = true);
    // A straight move of the enemy's node to the target at a speed in
    // pixels a second, queued after its other motions.
    LinearMotion* straightMove(Enemy& enemy, float speed, const Vec3& target);
    // The group's node loops between two straight moves at a speed in
    // pixels a second: to `there`, then to `back`.
    void sway(EnemyGroup& group, float speed, const Vec3& there, const Vec3& back);
    // The enemy's node turns without end from the angle at the rate
    // (radians a second, negative clockwise), carrying its members round.
    SpinMotion* spin(Enemy& enemy, float angle, float rate);
    // Where an object that crosses the screen along the heading starts: a
    // point drawn on the line through the centre across the heading, pulled
    // back along the heading to 50 pixels beyond the screen's edge when it
    // lies inside that border.
    Vec3 borderStart(float heading);

    // The network generator's draws: [0, m), and 0 to n - 1.
    float getF(float m) { return role.random.getF(m); }
    uint32_t getI(uint32_t n) { return role.random.getI(n); }

    GameController& controller;
    NetRole& role;
    // Integer halves of the design screen.
    const int32_t halfWidth;
    const int32_t halfHeight;
};
