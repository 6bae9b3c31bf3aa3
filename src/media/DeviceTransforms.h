#pragma once
// The three transforms the drawing device draws with. The device takes them
// together, while the game sets them apart: a camera sets view and projection
// once per screen, every visible object sets its own world transform. This
// record keeps the last of each and hands the device all three at every
// change. It also remembers which camera set the view, so that a screen
// that draws inside another can put the outer camera's view back.

#include "media/Matrix.h"

class Camera;

namespace DeviceTransforms {

// Each sends the three current transforms to the active graphics device.
void setWorld(const Matrix& world);
void setView(const Matrix& view, const Matrix& projection, const Camera* camera);

const Matrix& world();
const Matrix& view();
const Matrix& projection();
// The camera whose view the device draws with, or null before any.
const Camera* viewingCamera();

// A camera that goes away stops being the viewing camera.
void forgetCamera(const Camera* camera);

// Back to identities and no camera, as before the first frame.
void reset();

}  // namespace DeviceTransforms
