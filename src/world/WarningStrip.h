#pragma once
// A band of warning texture around a place with a text in its middle, turning
// slowly for three seconds: "SAFE ZONE" in green or "DANGER ZONE!" in orange.

#include "media/Renderable.h"

#include <string>

class WarningStrip : public Renderable {
public:
    WarningStrip(const Vec3& where, uint32_t colour, const std::u16string& text, float radius);

    void tick(double time, double dt) override;
    // The band, then its text.
    void render() override;

    double lifetime = 3.0;
    double elapsed = 0.0;
};

// The game controller's warnings, in the current language.
WarningStrip* spawnWarningStripA(const Vec3& where, float radius);
WarningStrip* spawnWarningStripB(const Vec3& where, float radius);
