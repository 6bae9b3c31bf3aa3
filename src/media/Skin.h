#pragma once
// The shape a visible object draws: a rectangle of width x height design
// pixels around its own centre (x to the right, y upward), an origin that says
// which local point the owner's position stands for, and a vertex buffer.
// A plain skin draws nothing; it answers the geometric questions of its owner.

#include "core/KivBase.h"
#include "media/Matrix.h"
#include "media/Vec3.h"
#include "media/VertexBuffer.h"

class Renderable;

class Skin : public KivBase {
public:
    KIV_DECLARE_CLASS()

    Skin();
    ~Skin() override;

    // Takes the origin out of the matrix's translation row.
    virtual Matrix& applyOrigin(Matrix& matrix);
    // Lower edges inside, upper edges outside.
    virtual bool isPointInside(float x, float y);
    virtual void draw(Renderable* renderable);
    // A skin spread over several device textures draws in passes, one for
    // each texture; draw is every pass in turn. An owner that repeats the
    // skin across the screen draws one pass at every repeat before the next,
    // so the device is handed each texture once instead of once a repeat.
    virtual int32_t passCount() const { return 1; }
    virtual void drawPass(Renderable* renderable, int32_t pass);
    // The corner whose distance after transformation is the owner's radius.
    virtual Vec3 getCorner();
    // Skins that bend their shape map points between it and the owner's
    // local space; a plain rectangle leaves them alone.
    virtual Vec3 skinToLocal(const Vec3& point);
    virtual Vec3 localToSkin(const Vec3& point);
    virtual Vec3 skinToLocalAlt(const Vec3& point);
    virtual Vec3 localToSkinAlt(const Vec3& point);

    // The origin by numeric-keypad anchor (1 bottom left ... 9 top right;
    // 0 and 5 the centre), from the current size: set it after the size.
    void setAlignment(int anchor);

    Vec3 origin;
    VertexBuffer vertexBuffer;
    float width = 0.0f;
    float height = 0.0f;
};
