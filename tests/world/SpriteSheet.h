#pragma once
// The sprite sheet of the tests lives with the shared test helpers.
#include "support/SpriteSheet.h"
