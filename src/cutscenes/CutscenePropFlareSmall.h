#pragma once
// A small flash that grows and shrinks along half a sine while it turns,
// then ends itself; in its glint form a coloured sparkle of the galaxy map
// with a random pace.

#include "media/Renderable.h"

#include <cstdint>

class CutscenePropFlareSmall : public Renderable {
public:
    // A flash that lasts one second.
    explicit CutscenePropFlareSmall(const Vec3& where);

    struct Glint {};
    // A glint: lasts 1 to 2 seconds, in one of eight colours, never culled.
    CutscenePropFlareSmall(Glint, const Vec3& where);
    static CutscenePropFlareSmall* initGlint(const Vec3& where);

    void tick(double time, double dt) override;

    static constexpr uint32_t kGlintColours[8] = {0xFFFF00FF, 0xFF8000FF, 0xFF00FFFF, 0xFF0080FF,
                                                  0xFFFF80FF, 0xFFC080FF, 0xFF80FFFF, 0xFF80C0FF};

    float age = 0.0f;
    float rate;
};
