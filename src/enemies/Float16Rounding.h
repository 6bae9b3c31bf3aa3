#pragma once
// Construct calls carry positions, speeds, angles and sizes as 16-bit floats,
// so the clients build from rounded values. The server rounds them the same
// way before its own copy is built, so that every machine holds the same
// circles, places and velocities to the last bit.

// The value as a 16-bit float carries it to the clients.
float roundedAsFloat16(float value);
