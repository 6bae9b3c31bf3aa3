#pragma once
// Gathers draws into as few driver draws as the picture allows. Each draw's
// vertices are moved by its world transform here, on the CPU, and carry its
// colour factor, so that draws differing only in those share one run of a
// single vertex stream. Strips and fans become plain triangles (line strips
// plain lines): they cover the same pixels, and runs of them can follow one
// another. Consecutive draws with the same texture, blending, mask mode and
// family of primitive become one run; anything else starts a new run, so the
// draws keep their order.

#include "platform/GraphicsBackend.h"

#include <cstdint>
#include <vector>

enum class PrimitiveFamily { Points, Lines, Triangles };

// What a run is drawn with besides its vertices.
struct DrawState {
    uint32_t texture = 0;  // the driver's name
    bool bBlend = true;
    bool bMask = false;

    bool operator==(const DrawState&) const = default;
};

// A vertex as the stream holds it: the world position (with its w, as a
// world transform may be projective), the colour factor, the texture
// coordinates.
struct StreamVertex {
    float x, y, z, w;
    uint32_t colour;  // ARGB
    float u, v;
};
static_assert(sizeof(StreamVertex) == 28, "stream vertices are 28 bytes");

struct DrawRun {
    DrawState state;
    PrimitiveFamily family = PrimitiveFamily::Triangles;
    int first = 0;  // in the stream
    int count = 0;
};

class DrawBatcher {
public:
    // Adds count vertices drawn as kind, moved by world (a row-vector matrix:
    // the translation in its fourth row) and coloured with factor. An
    // unfinished last primitive is left out, as the driver leaves it.
    void add(const DrawState& state, PrimitiveKind kind, const RenderVertex* vertices, int count,
             const float world[16], uint32_t factor);

    const std::vector<StreamVertex>& stream() const { return vertices; }
    const std::vector<DrawRun>& runs() const { return drawRuns; }
    bool empty() const { return drawRuns.empty(); }
    // Forgets the runs and the stream, keeping their memory for the next.
    void clear();

private:
    void append(const RenderVertex& vertex, const float world[16], uint32_t factor);

    std::vector<StreamVertex> vertices;
    std::vector<DrawRun> drawRuns;
};
