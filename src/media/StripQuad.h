#pragma once
// A textured triangle strip of N segments: pair i is vertices 2i (first edge)
// and 2i + 1 (second edge), and one last pair closes a ring. Ship rings, pulls
// and warning strips lay a sprite along it as a ring; a lens-shaped bar is the
// other layout. It answers as a plain quad, and draws every vertex as one strip.

#include "media/Quad.h"

class StripQuad : public Quad {
public:
    // At least one segment.
    explicit StripQuad(int32_t segments);

    // Takes the source's texture and texture rectangle, and repeats it uRange
    // times along the strip (first edge on its top row, second on its bottom
    // row); the ring is then folded to a point until built.
    void layoutAlong(Quad* source, float uRange);
    // Pairs around a circle, the first vertex at the first radius and the
    // second at the second; the last pair repeats the first.
    void buildRing(float firstRadius, float secondRadius);
    // A bar along x from +width/2 to -width/2, thickest in the middle and
    // thinnest at the ends.
    void buildArc(float barWidth, float endThickness, float middleThickness);

    int32_t segmentCount = 1;
};
