#pragma once
// The drawings of the interface group, by source file: menus, HUD and system
// pictures (InterfaceSpritesGui.cpp), effects (InterfaceSpritesEffects.cpp),
// weapons (InterfaceSpritesWeapons.cpp), the ships and the backgrounds and
// planets (InterfaceSpritesSpace.cpp). InterfaceSprites.cpp lists them with
// their files and sizes.

#include "SpriteSheet.h"

// The colours of the four players (0xAARRGGBB), by player id, as the game
// tints their names, rings and exhausts.
constexpr uint32_t kPlayerColors[4] = {0xFF0080FF, 0xFFFF8000, 0xFF40FF80, 0xFFFF0080};

namespace gui {
void drawTovanel(SpriteSheet& sheet);
void drawNetworkPredictor(SpriteSheet& sheet);
void drawCrosshair(SpriteSheet& sheet);
void drawWorldMap(SpriteSheet& sheet);
void drawPushpin(SpriteSheet& sheet);
void drawLadder(SpriteSheet& sheet);
void drawMapMarker(SpriteSheet& sheet);
void drawDebugCircle(SpriteSheet& sheet);
void drawDebugGroup(SpriteSheet& sheet);
void drawLogo(SpriteSheet& sheet);
void drawEditBox(SpriteSheet& sheet);
void drawButton(SpriteSheet& sheet);
void drawSpeechBubble(SpriteSheet& sheet);
void drawScoreboard(SpriteSheet& sheet);
void drawHud(SpriteSheet& sheet);
void drawPercentageBar(SpriteSheet& sheet);
void drawProgressBoss(SpriteSheet& sheet);
void drawMedals(SpriteSheet& sheet);
void drawHudTouchscreen(SpriteSheet& sheet);
}  // namespace gui

namespace effects {
void drawCircleBlur(SpriteSheet& sheet);
void drawSmoke(SpriteSheet& sheet);
void drawExplosion(SpriteSheet& sheet);
void drawRing(SpriteSheet& sheet);
void drawRing2(SpriteSheet& sheet);
void drawGlint(SpriteSheet& sheet);
void drawWarningStrip(SpriteSheet& sheet);
void drawFeather(SpriteSheet& sheet);
void drawParticle1(SpriteSheet& sheet);
void drawExhaust(SpriteSheet& sheet);
void drawEnergyPull(SpriteSheet& sheet);
void drawSpark(SpriteSheet& sheet);
void drawFlareBig(SpriteSheet& sheet);
void drawFlareSmall(SpriteSheet& sheet);
void drawSplatWhite(SpriteSheet& sheet);
void drawSplatPlim(SpriteSheet& sheet);
}  // namespace effects

namespace weapons {
void drawBulletDefault(SpriteSheet& sheet);
void drawBulletNeutron(SpriteSheet& sheet);
void drawBulletGatling(SpriteSheet& sheet);
void drawBulletPurpleBolt(SpriteSheet& sheet);
void drawBulletZigZag(SpriteSheet& sheet);
void drawBulletFork(SpriteSheet& sheet);
void drawLightning(SpriteSheet& sheet);
void drawLaser(SpriteSheet& sheet);
void drawLaserGreen(SpriteSheet& sheet);
void drawThickLaser(SpriteSheet& sheet);
void drawTaperBeamRed(SpriteSheet& sheet);
void drawTaperBeamGreen(SpriteSheet& sheet);
void drawTaperBeamPlim(SpriteSheet& sheet);
void drawSuperMissile(SpriteSheet& sheet);
void drawPlasmaSmooth(SpriteSheet& sheet);
void drawPlasmaNoise(SpriteSheet& sheet);
}  // namespace weapons

namespace space {
void drawStarfield(SpriteSheet& sheet);
void drawStarfieldHyperspace(SpriteSheet& sheet);
void drawGalaxy(SpriteSheet& sheet);
void drawBlackHole(SpriteSheet& sheet);
void drawSun(SpriteSheet& sheet);
void drawSunCorona(SpriteSheet& sheet);
void drawEarth(SpriteSheet& sheet);
void drawAsteroid(SpriteSheet& sheet);
void drawAsteroidLava(SpriteSheet& sheet);
void drawComet(SpriteSheet& sheet);
void drawCometTail(SpriteSheet& sheet);
void drawSaturn(SpriteSheet& sheet);
void drawSpaceship(SpriteSheet& sheet);
void drawSpaceship360(SpriteSheet& sheet);
void drawExhaustSpaceship(SpriteSheet& sheet);
}  // namespace space
