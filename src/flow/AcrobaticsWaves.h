#pragma once
// Birds on fixed flight paths. Acrobatics: four squadrons, one after
// another, loop from just outside one corner of the screen across to the
// opposite corner, where each bird leaves unless it is shot. Reinforcements:
// groups of six birds fall down the screen, one every three seconds, the
// birds flying in from above and from below the edges to their places in a
// V around the falling group. Each builds on every machine alike and
// returns the root of what it built.

#include <cstdint>

class FormationGroup;
class GroupReleaser;
class WaveBuilder;

class AcrobaticsWaves {
public:
    static constexpr int32_t kSquadrons = 4;
    static constexpr int32_t kColumnBirds = 2;
    static constexpr int32_t kSideBirds = 4;

    // Four squadrons of count birds flying at speed pixels a second; the
    // flags mirror the paths left to right and top to bottom, and both
    // together shift them 50 pixels to the right.
    static FormationGroup* spawnWaveAcrobatics(WaveBuilder& builder, int32_t count, bool bMirrorX, bool bMirrorY,
                                               float speed);
    // groups falling groups at speed pixels a second.
    static GroupReleaser* spawnWaveReinforcements(WaveBuilder& builder, int32_t groups, float speed);

    // The skin of a squadron's bird i: the first two stand out.
    static int32_t squadronSkin(int32_t bird);
};
