/*
 * Keeps the last world, view and projection in one file-level record and sends all three to the
 * graphics device after every setter, since the device takes them together. The getters read the
 * record; forgetCamera and reset only change it and send nothing.
 */
#include "media/DeviceTransforms.h"

#include "core/ErrorManager.h"
#include "media/KivGraphics.h"

namespace {

struct Current {
    Matrix world;
    Matrix view;
    Matrix projection;
    const Camera* camera = nullptr;
};

Current current;

void sendToDevice()
{
    KivGraphics* graphics = KivGraphics::active();
    KIV_ASSERT(graphics);
    graphics->device.setTransforms(current.world.data(), current.view.data(), current.projection.data());
}

}  // namespace

namespace DeviceTransforms {

void setWorld(const Matrix& world)
{
    current.world = world;
    sendToDevice();
}

void setView(const Matrix& view, const Matrix& projection, const Camera* camera)
{
    current.view = view;
    current.projection = projection;
    current.camera = camera;
    sendToDevice();
}

const Matrix& world() { return current.world; }
const Matrix& view() { return current.view; }
const Matrix& projection() { return current.projection; }
const Camera* viewingCamera() { return current.camera; }

void forgetCamera(const Camera* camera)
{
    // Compared by address only; any other camera stays the viewing one.
    if (current.camera == camera)
        current.camera = nullptr;
}

void reset() { current = Current{}; }

}  // namespace DeviceTransforms
