#pragma once
// Gathers draws into as few driver draws as the picture allows. Each draw's
// vertices are moved by its world transform here, on the CPU, and carry its
// colour factor, so that draws differing only in those share one run of a
// single vertex stream. Strips and fans become plain triangles (line strips
// plain lines): they cover the same pixels, and runs of them can follow one
// another.
//
// Draws with the same texture, blending, mask mode and family of primitive
// go into one run. A draw joins the last run it matches even across runs of
// other states, as long as it covers none of their draws' pixels: drawing it
// earlier then changes no pixel. Anything else starts a new run at the end,
// so every overlapping pair of draws keeps its order. Each draw between is
// judged by its own rectangle, not by its run's: a run's draws lie all over
// the screen, and the rectangle around them all would hold back draws that
// meet none of them.
//
// A draw wholly outside the viewport is left out: it would change no pixel,
// yet the driver would transform its vertices and set up its triangles on
// this thread, and its run would hold back the draws after it. In wave 118
// of the game benchmark about one draw in seven lay wholly off the screen.

#include "platform/GraphicsBackend.h"

#include <cstdint>
#include <vector>

enum class PrimitiveFamily { Points, Lines, Triangles };

// What a run is drawn with besides its vertices.
struct DrawState {
    uint32_t texture = 0;  // the driver's name of a texture array
    bool bBlend = true;
    bool bMask = false;

    bool operator==(const DrawState&) const = default;
};

// A vertex as the stream holds it: the world position (with its w, as a
// world transform may be projective), the colour factor, the texture
// coordinates and the layer of the texture array they lie in.
struct StreamVertex {
    float x, y, z, w;
    uint32_t colour;  // ARGB
    float u, v;
    float layer;
};
static_assert(sizeof(StreamVertex) == 32, "stream vertices are 32 bytes");

struct DrawRun {
    DrawState state;
    PrimitiveFamily family = PrimitiveFamily::Triangles;
    int first = 0;  // in the stream
    int count = 0;
};

class DrawBatcher {
public:
    DrawBatcher();

    // The view and projection (row-vector matrices) and the viewport's size
    // in pixels that the gathered draws reach the screen through: what a
    // draw covers is judged with them. Set them only while nothing is
    // gathered.
    void setView(const float view[16], const float projection[16], int viewportWidth, int viewportHeight);

    // Adds count vertices drawn as kind, moved by world (a row-vector matrix:
    // the translation in its fourth row), coloured with factor and reading
    // the layer of the state's texture array. An unfinished last primitive
    // is left out, as the driver leaves it.
    void add(const DrawState& state, PrimitiveKind kind, const RenderVertex* vertices, int count,
             const float world[16], uint32_t factor, int layer);

    // The gathered vertices, run after run, and the runs in drawing order.
    const std::vector<StreamVertex>& stream();
    const std::vector<DrawRun>& runs();
    bool empty() const { return gatheredCount == 0; }
    // Forgets the runs and the stream, keeping their memory for the next.
    void clear();

private:
    // The screen rectangle (in clip units) a draw or run may touch.
    struct Area {
        float left, bottom, right, top;
        bool bAnywhere;  // a vertex behind the eye: no telling
        bool overlaps(const Area& other) const;
        bool liesOffScreen() const;
        void include(const Area& other);
    };
    struct Gathered {
        DrawState state;
        PrimitiveFamily family;
        // Around all its draws, and around each.
        Area area;
        std::vector<Area> drawAreas;
        std::vector<StreamVertex> vertices;

        bool overlaps(const Area& other) const;
    };

    void append(const RenderVertex& vertex, const float world[16], uint32_t factor, float layer);
    Area areaOf(size_t from, size_t to) const;
    Gathered& runFor(const DrawState& state, PrimitiveFamily family, const Area& area);
    void assemble();

    float viewProjection[16];
    float marginX = 0.0f;
    float marginY = 0.0f;
    // The draw being added, before it goes to its run.
    std::vector<StreamVertex> incoming;
    std::vector<Gathered> gathered;
    size_t gatheredCount = 0;
    std::vector<StreamVertex> vertices;
    std::vector<DrawRun> drawRuns;
    bool bAssembled = true;
};
