/*
 * Runs one screen's frame: the underlay, then the screen itself under its own clock and camera
 * while the engine's current screen points at it, then the overlay. tick moves the camera first so
 * that the pointer maps through this frame's view, lets the contents tick, and then calls the
 * camera's postTick after them. render applies the camera, draws the contents, and restores the
 * view, projection and viewing camera that were set before, so an enclosing screen keeps drawing
 * through its own view.
 */
#include "media/Context.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"

#include <algorithm>
#include <new>

KIV_REGISTER_ENGINE_CLASS(Context, KivBase)

namespace {

// Restores the engine's current screen when the work on this one is done.
class CurrentContextScope {
public:
    // Saves the previous current screen, and the destructor hands it back when the scope ends, so
    // nested screen work restores the outer screen.
    explicit CurrentContextScope(Context* context) : saved(kivCore ? kivCore->pCurrentContext : nullptr)
    {
        if (kivCore)
            kivCore->pCurrentContext = context;
    }
    ~CurrentContextScope()
    {
        if (kivCore)
            kivCore->pCurrentContext = saved;
    }

private:
    Context* saved;
};

}  // namespace

// With nothrow new, a failed allocation leaves pCamera null; tick and render skip the camera work
// in that case.
Context::Context() : pCamera(new (std::nothrow) Camera) {}

Context::~Context()
{
    delete pCamera;
}

void Context::tick(double, double)
{
    // The underlay gets the time and dt left from the previous frame; the overlay, ticked after
    // the step, gets this frame's.
    if (pUnderlay)
        pUnderlay->tick(time, dt);
    {
        CurrentContextScope current(this);
        // The caller's time and dt are ignored: the engine's frame delta is capped at
        // maxFrameDuration, then scaled. A 0.5 s hitch with a 0.1 s cap and timeScale 2 gives dt
        // 0.2.
        double step = kivCore ? kivCore->getFrameDelta() : 0.0;
        if (kivCore)
            step = std::min(step, kivCore->maxFrameDuration);
        dt = step * timeScale;
        time += dt;
        // A timeLimit of 0 means no limit; past the limit the screen is marked finished, but it
        // still finishes ticking this frame.
        if (timeLimit != 0.0 && time > timeLimit)
            bFinished = true;
        if (pCamera) {
            // Ticking the camera before mapping the pointer makes the pointer follow this frame's
            // eye.
            pCamera->tick(time, dt);
            updatePointerPosition();
        }
        tickContents(time, dt);
        if (pCamera)
            pCamera->postTick(time, dt);
    }
    if (pOverlay)
        pOverlay->tick(time, dt);
}

void Context::render()
{
    if (pUnderlay)
        pUnderlay->render();
    {
        CurrentContextScope current(this);
        if (clearColor != 0)
            KivGraphics::active()->device.clear(clearColor);
        // Kept by value before the camera sets its own view, and put back after the contents, so
        // the outer screen's view is current again.
        const Matrix keptView = DeviceTransforms::view();
        const Matrix keptProjection = DeviceTransforms::projection();
        const Camera* keptCamera = DeviceTransforms::viewingCamera();
        if (pCamera)
            pCamera->render();
        renderContents();
        DeviceTransforms::setView(keptView, keptProjection, keptCamera);
    }
    if (pOverlay)
        pOverlay->render();
}

void Context::tickFrame(double time, double dt)
{
    tick(time, dt);
}

void Context::renderFrame()
{
    render();
}

void Context::onActivate(bool) {}

void Context::onClose(bool) {}

void Context::tickContents(double time, double dt)
{
    KivBase::tick(time, dt);
}

void Context::renderContents()
{
    KivBase::render();
}

void Context::appendChild(Context* screen)
{
    screen->bFinished = false;
    addChild(screen);
}

void Context::updatePointerPosition()
{
    previousPointerPosition = pointerPosition;
    if (KivInput* input = KivInput::active())
        pointerPosition = pointerPositionFor(input->cursor);
    pointerDelta = {pointerPosition.x - previousPointerPosition.x, pointerPosition.y - previousPointerPosition.y,
                    pointerPosition.z - previousPointerPosition.z};
}

// At depth d the camera shows d either side of its target across, so a
// design unit of the cursor is d / (designWidth / 2) units of the plane.
Vec3 Context::pointerPositionFor(const Vec3& cursor) const
{
    const KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics && pCamera);
    const float depth = pCamera->lookAt.z - pCamera->position.z;
    const float unitsPerDesignUnit = -pCamera->eye.z / float(graphics->designWidth / 2);
    // The cursor's origin is the view's lower left: with depth 400, aspect 0.75 and 1 unit per
    // design unit, cursor (400, 300) lands on the target, and (0, 0) on the target minus (400,
    // 300).
    return {cursor.x * unitsPerDesignUnit + pCamera->target.x - depth,
            cursor.y * unitsPerDesignUnit + pCamera->target.y - pCamera->aspect * depth, 0.0f};
}

Vec3 Context::screenPointFor(const Vec3& point) const
{
    const KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics && pCamera);
    const float depth = pCamera->lookAt.z - pCamera->position.z;
    const float unitsPerDesignUnit = -pCamera->eye.z / float(graphics->designWidth / 2);
    // Inverts pointerPositionFor term by term, so a point mapped there and back returns unchanged.
    return {(point.x - pCamera->target.x + depth) / unitsPerDesignUnit,
            (point.y - pCamera->target.y + pCamera->aspect * depth) / unitsPerDesignUnit, 0.0f};
}
