#pragma once
// The frame animations of the enemies: a phase in [0, 1) that runs on and
// wraps, and the frame of a sprite it shows.

class Skin;
class Texture;

// The fractional part of phase + step, in [0, 1).
float advancePhase(float phase, float step);
// Frame trunc((n - 1) x phase) of the sprite's n frames (the last frame
// repeats the first); null for a sprite without frames.
Skin* phaseFrame(const Texture* frames, float phase);
// The registered sprite of that name.
Texture* findSprite(const char16_t* name);
