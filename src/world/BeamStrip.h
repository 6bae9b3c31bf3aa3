#pragma once
// Shapes strips into beams: a tapered beam over a strip's pairs, a strip that
// takes another's texture, and a quad trimmed to a part of its source sprite
// without squeezing the texture. The streak and tapered-beam shots use them.

class Quad;
class StripQuad;

class BeamStrip {
public:
    // Lays the pairs from +length/2 (widthEnd thick) to -length/2 (widthStart
    // thick) and uploads; v and colours stay. A strip of fewer than two
    // segments has no length to lay out and is folded to nothing.
    static void updateVertices(StripQuad& strip, float length, float widthStart, float widthEnd);
    // The source's texture and texture rectangle; every pair's v from the
    // rectangle's rows, every colour white.
    static void copyShapeFrom(StripQuad& strip, const Quad& source);
    // quad, a four-vertex copy of source, loses cutStart units at its left end
    // and cutEnd at its right end, the texture cut with it.
    static void buildVertices(Quad& quad, const Quad& source, float cutStart, float cutEnd);
};
