#pragma once
// One screen or scene: every menu, overlay, cut-scene, the console and the
// play field. A screen runs on its own clock (scaled, and capped per frame),
// looks through its own camera, knows where the pointer lies in its plane,
// and tells the screen stack how to treat it through its flags.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>

class Camera;

class Context : public KivBase {
public:
    KIV_DECLARE_CLASS()

    Context();
    ~Context() override;

    // A screen takes its step from the engine, not from its caller: the
    // frame delta capped at the longest frame, times the time scale.
    void tick(double time, double dt) override;
    void render() override;

    // The entry points the screen stack calls; screens leave them alone.
    virtual void tickFrame(double time, double dt);
    virtual void renderFrame();
    // The screen came to the top (first: the first time ever), or left it
    // (closed: for good, else covered by another screen).
    virtual void onActivate(bool first);
    virtual void onClose(bool closed);
    // What screens override: their contents, under their clock and camera.
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    // Pushes a screen onto this stack: it starts unfinished, on top.
    void appendChild(Context* screen);

    // The input's cursor mapped onto the screen's plane z = 0 through its camera.
    void updatePointerPosition();
    // The same mapping for a cursor in design units.
    Vec3 pointerPositionFor(const Vec3& cursor) const;
    // The way back: the cursor point (design units, origin bottom left, y
    // upward) that shows a point of the screen's plane.
    Vec3 screenPointFor(const Vec3& point) const;

    bool bFinished = false;
    bool bDeleteWhenClosed = false;
    bool bEscapable = true;
    bool bSkippable = false;
    bool bConfirmEscape = false;
    bool bShowMousePointer = true;
    bool bHideFrameRate = false;
    double timeLimit = 0.0;
    uint32_t clearColor = 0;
    KivBase* pUnderlay = nullptr;
    KivBase* pOverlay = nullptr;
    KivBase* pPointerSprite = nullptr;
    double time = 0.0;
    double dt = 0.0;
    double timeScale = 1.0;
    Vec3 pointerPosition;
    Vec3 previousPointerPosition;
    Vec3 pointerDelta;
    Camera* pCamera = nullptr;
    bool bFirstActivation = true;
};
