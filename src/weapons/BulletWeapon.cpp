/*
 * Fires one volley. Each spot of the level's row launches a bullet at the spot's tier and angle,
 * offset from the given point, and adds it to the player-shot layer. endVolley then runs even when
 * the row is empty.
 */
#include "weapons/BulletWeapon.h"

#include "world/PlayerObject.h"

void BulletWeapon::fire(float x, float y, float z)
{
    Volley shots = volley();
    if (!shots.empty()) {
        KivBase* layer = playerShotLayer();
        for (const ShotSpot& spot : shots)
            finishShot(launchBullet(spot.tier, x + spot.dx, y + spot.dy, z, spot.angle), layer);
    }
    endVolley(x, y, z);
}

void BulletWeapon::recoilShip(float strength) const
{
    // When no owning ship is found, the volley sends no recoil.
    if (PlayerObject* ship = ownerShip())
        ship->recoil(strength, 4.0f);
}
