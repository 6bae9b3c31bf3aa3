#pragma once
// A camera shake: the view rolls back and forth ever faster, fading to rest
// over its duration. Explosions and boss hits start one on the cameras of the
// play field; the camera steps it every tick and uses the result as its roll.

struct CameraShake {
    // Starts a shake: amplitude in radians at its start, length in seconds.
    void start(double amplitude, double length);
    // While the shake lasts: moves its clock on by dt (kept within the
    // duration) and returns the new roll in radians. Afterwards nothing
    // changes and the roll is left to the camera.
    bool step(double dt, float& roll);

    double duration = 0.0;
    double elapsed = 0.0;
    double strength = 0.0;
};
