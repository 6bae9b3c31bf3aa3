#pragma once
// The terminators: roaming birds that never settle but keep flying at the
// players' ships. Each enters from its own random point just outside the
// screen, and only a few are in play at once; the next enters when one is
// shot. The group alone (no title) also serves a boss; the wave adds its
// title lines and two danger zones where the ships fly. Both build on
// every machine alike.

#include <cstdint>

class FormationGroup;
class WaveBuilder;

class TerminatorWaves {
public:
    // count roamers (none when count <= 0), maxActive of them in play.
    static FormationGroup* spawnTerminatorGroup(WaveBuilder& builder, int32_t count, int32_t maxActive);
    // The title lines and the danger zones, then the group.
    static FormationGroup* spawnWaveTerminators(WaveBuilder& builder, int32_t count, int32_t maxActive);
};
