#pragma once
// The engine's one vertex format, 24 bytes: position, an ARGB colour and
// texture coordinates. It is the drawing device's own vertex, so buffers
// reach the device without conversion.

#include "platform/GraphicsBackend.h"

using Vertex = RenderVertex;
