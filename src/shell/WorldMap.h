#pragma once
// The world as an equirectangular map with a pin on a place: a direction on
// the globe (the player's home) goes to the longitude and latitude it points
// at, and the direction (0, 0, -1) lands on the map's centre.

#include "media/Renderable.h"

class WorldMap : public Renderable {
public:
    WorldMap(float x, float y, float z, float mapScale, int32_t pinFrame);

    // Puts the pin on the place a direction from the globe's centre points at.
    void placePin(float x, float y, float z);

    void render() override;

    Renderable* pPin;
};
