/*
 * Builds the table of interface textures. Each entry gives the output file, a description of what
 * each frame is used for, the drawing function from the gui, effects, weapons or space group
 * declared in InterfaceSprites.h, and the texture's width and height in pixels. The function holds
 * no state: the list is rebuilt on every call and returned by value. Adding a texture means
 * declaring its drawing function in the header and adding one entry here.
 */
#include "InterfaceSprites.h"
#include "Recipes.h"

// Every texture of the interface group, in the loader's order: what it shows,
// who draws which frame, and its size. Frames that the game places by an
// anchor or a cut are described where they are drawn.
std::vector<SpriteRecipe> interfaceSprites()
{
    // Where a description gives pixel positions or counts, they assume the size beside it. The
    // starfield's 381 is half of its 762-pixel wrap, so two tiles span the wrap, and the HUD's
    // score at 92 in and gauge slot at 172 in lie within its 256-pixel width. A new size therefore
    // means checking the drawing function and the description together.
    return {
        {"gfx/system/tovanel.tga", "the maker's logo, shown alone on black after the splashes (frame 0)",
         gui::drawTovanel, 384, 128},
        {"gfx/system/networkPredictor.tga",
         "a thin target ring where the player steers, drawn under the own ship in internet games (frame 0)",
         gui::drawNetworkPredictor, 32, 32},
        {"gfx/system/crosshair.tga",
         "a crosshair: the touch target of the HUD and the pointer over the country map (frame 0)",
         gui::drawCrosshair, 64, 64},
        {"gfx/system/worldmap_QZ7.jpg",
         "the world in an equirectangular projection, +180 to -180 degrees wide, +90 to -90 high: the "
         "country map and the matched peer's location (frame 0)",
         gui::drawWorldMap, 512, 256},
        {"gfx/system/pushpin.tga",
         "map pins, the tip at the frame's origin: 0 the player's home (red), 1 a matched peer (green)",
         gui::drawPushpin, 48, 32},
        {"gfx/gui/game/dashedline.tga",
         "the galaxy route: frame 0 (the top rows, the texture's full width) is the dashed line laid along "
         "the route, repeating every texture width; frame 1 the glowing head that rides on its end",
         gui::drawLadder, 64, 32},
        {"gfx/gui/game/mapMarker.tga", "a white ring with a dot, tinted yellow: the chapters' places on the galaxy "
                                       "map (frame 0)",
         gui::drawMapMarker, 24, 24},
        {"gfx/system/debugcircle.tga", "a white circle outline scaled to a hit circle's radius in debug drawing "
                                       "(frame 0)",
         gui::drawDebugCircle, 64, 64},
        {"gfx/system/debuggroup.tga", "a white square with a cross, the enemies' debug sprite (frame 0)",
         gui::drawDebugGroup, 32, 32},
        {"gfx/logo.tga",
         "the title logo: 0 the glow behind the title, 1 the title \"PELLORINE\", 2 the glow behind the lower "
         "line, 3 the lower line \"QUENTARIS\" (parts B, A, D, C of the title logo)",
         gui::drawLogo, 640, 384},
        {"gfx/starfield.jpg",
         "the star background, tiling seamlessly both ways (381 divides the starfield's 762-pixel wrap); "
         "frame 0 anchored bottom left by the loader",
         space::drawStarfield, 381, 381},
        {"gfx/starfield-hyperspace.jpg",
         "hyperspace: stars stretched into vertical streaks, tiling both ways, faded in over the starfield "
         "between planets (frame 0)",
         space::drawStarfieldHyperspace, 381, 381},
        {"gfx/galaxy.jpg",
         "the galaxy map behind the route of the story, one screen (800 x 480) centred on the origin; small "
         "stars mark the route's points (frame 0)",
         space::drawGalaxy, 800, 480},
        {"gfx/gui/game/editbox.tga",
         "the frame of menu items, nine-sliced with 25-pixel side margins: 0 the field, 1 its highlight "
         "faded in over it while hovered",
         gui::drawEditBox, 128, 96},
        {"gfx/gui/game/button.tga",
         "the button frame, nine-sliced (25 at the sides, 20 top and bottom for panels): 0 normal, 1 the "
         "hover highlight over it, 2 a highlighted panel",
         gui::drawButton, 128, 144},
        {"gfx/gui/game/speechbubble.tga",
         "speech bubbles, nine-sliced with borders 25, 15, 25, 15 (left, top, right, bottom), the tail in the "
         "bottom band: 0 with the tail at the bottom left, 1 with the tail at the bottom right",
         gui::drawSpeechBubble, 128, 64},
        {"gfx/gui/game/scoreboard.tga",
         "the network score board's backdrop hanging from the top right edge, anchored bottom left (frame 0)",
         gui::drawScoreboard, 210, 100},
        {"gfx/gui/game/hud.tga",
         "the HUD: 0 the top panel with the score box (score right-aligned 92 in, 16 down) and the heat "
         "gauge's slot (centred 172 in, 14 down); 1 the bottom-left panel, 2 the bottom-right panel, each with "
         "the icons of lives, missiles, power and food before their numbers; 3 the heat gauge's fill (120 "
         "wide); 4 the bonus notice tab",
         gui::drawHud, 256, 144},
        {"gfx/gui/game/percentageBar.tga", "a progress bar: 0 the empty trough, 1 the full fill over it",
         gui::drawPercentageBar, 256, 48},
        {"gfx/gui/game/progressBoss.tga",
         "the wave progress bar at the top of the screen: 0 the empty trough, 1 the full fill (the percentage is "
         "written on it)",
         gui::drawProgressBoss, 256, 40},
        {"gfx/medals.tga",
         "the 13 career medals by index: 0-3 bronze wave medals (multikill, coins, accuracy, food), 4-7 silver "
         "star-system medals (kill ratio, no deaths, no missiles, no power-ups), 8-9 gold mission medals (no "
         "missiles, no deaths), 10-12 star medals of the rookie, veteran and superstar hero difficulties",
         gui::drawMedals, 512, 192},
        {"gfx/circleblur.tga",
         "soft white discs, tinted by their users: 0 64, 1 48 (the halo of a reserved atom), 2 32, 3 24, 4 16 "
         "pixels (the exhaust puffs)",
         effects::drawCircleBlur, 192, 64},
        {"gfx/smoke.tga", "a puff of smoke in 8 frames, played once over a smoke particle's life", effects::drawSmoke,
         256, 32},
        {"gfx/explosion.tga", "a fireball in 8 frames that burns out into smoke, played once over a particle's life",
         effects::drawExplosion, 256, 32},
        {"gfx/ring.tga",
         "the shield ring's band in the four player colours (frame = player id), repeated 6 times around the "
         "ring: top row on the outer edge",
         effects::drawRing, 64, 64},
        {"gfx/ring2.tga", "the shock ring's band, white for tinting, repeated 6 times around the ring (frame 0)",
         effects::drawRing2, 64, 32},
        {"gfx/glint.tga", "a four-pointed white sparkle, tinted (frame 0)", effects::drawGlint, 32, 32},
        {"gfx/warningstrip.tga",
         "white hazard stripes, tinted green or orange, bent into the zone rings; the pattern repeats every "
         "quarter of the width (frame 0)",
         effects::drawWarningStrip, 256, 24},
        {"gfx/feather_anim.tga",
         "a white-and-pink feather turning about its quill: 8 frames of one turn and a ninth equal to the first",
         effects::drawFeather, 288, 32},
        {"gfx/particle-1.tga", "a small soft white dot, tinted: particle bursts (frame 0)", effects::drawParticle1, 16,
         16},
        {"gfx/exhaust.tga", "an orange-yellow flame puff: the super missile's exhaust particles (frame 0)",
         effects::drawExhaust, 16, 16},
        {"gfx/energypull.tga",
         "a cyan streak with its bright head at the right end, anchored there: energy streaks falling into the "
         "black hole and the super mine (frame 0)",
         effects::drawEnergyPull, 64, 8},
        {"gfx/spark.tga",
         "spark streaks with the head at the right: 0 white for tinting (anchored at its head), 1 white-hot",
         effects::drawSpark, 32, 16},
        {"gfx/flarebig.tga", "a big white lens flare with rays, twice the size of the small ones (frame 0)",
         effects::drawFlareBig, 128, 128},
        {"gfx/flareSmall.tga",
         "small flares: 0 white star flare for tinting (green zaps, plasma, laser guns), 1 blue-white electric "
         "(lightning), 2 white (the player's laser, the cut-scene flares), 3 pink-white (the bugle, the plim beam)",
         effects::drawFlareSmall, 256, 64},
        {"gfx/splat_white.tga", "an egg's white splashed on the screen glass, with drips (frame 0)",
         effects::drawSplatWhite, 128, 128},
        {"gfx/splat_plim.tga", "the plim yolk in the middle of a glass splat, glossy gold (frame 0)",
         effects::drawSplatPlim, 64, 64},
        {"gfx/blackhole.tga", "a black hole with a glowing purple and orange accretion swirl (frame 0)",
         space::drawBlackHole, 128, 128},
        {"gfx/sun.tga", "the sun's glowing disc (frame 0)", space::drawSun, 128, 128},
        {"gfx/sun-corona.tga", "the sun's corona of flames and rays, drawn 1.5 times the disc and turning (frame 0)",
         space::drawSunCorona, 256, 256},
        {"gfx/earth.tga",
         "the upper half of the earth seen from space, anchored at its bottom centre (the planet's middle), "
         "small enough that the sun above it stays in view in the opening story (frame 0)",
         space::drawEarth, 256, 128},
        {"gfx/asteroid.tga",
         "a grey rock tumbling through one turn in 48 frames; the last equals the first (the game plays "
         "frames 0 to n-2)",
         space::drawAsteroid, 512, 384},
        {"gfx/asteroid-lava.tga", "a lava rock with glowing cracks tumbling in 48 frames like the grey one",
         space::drawAsteroidLava, 512, 384},
        {"gfx/comet.tga", "a comet's icy head in its glowing coma, about 100 pixels in radius (frame 0)",
         space::drawComet, 256, 256},
        {"gfx/cometTail.tga",
         "a comet's tail flying right: bright at the head, 60 pixels left of the middle, streaming back and "
         "fanning out to the left end; empty right of the head (frame 0)",
         space::drawCometTail, 384, 64},
        {"gfx/saturn.tga", "a ringed planet (frame 0)", space::drawSaturn, 256, 160},
        {"gfx/spaceship.tga",
         "the player's ship from above, nose up: frame k banked k quarters of the way to the right (0 level, "
         "4 fully banked); the game mirrors them for the left",
         space::drawSpaceship, 320, 64},
        {"gfx/spaceship360.tga",
         "the ship from a raised view in 17 headings: frame g faces -90 + 180 g / 16 degrees (0 down, 8 right, "
         "16 up); the cut-scenes mirror them for the left half",
         space::drawSpaceship360, 512, 192},
        {"gfx/bulletDefault.tga", "the default gun's plasma balls, flying to the right: 0 small, 1 strong",
         weapons::drawBulletDefault, 48, 24},
        {"gfx/bulletNeutron.tga", "green neutron bullets, flying to the right: 0, 1, 2 by power",
         weapons::drawBulletNeutron, 56, 24},
        {"gfx/bulletGatling.tga",
         "gatling shots: 0 a short tracer, 1 the long streak drawn by the gatling bullets (head at the right)",
         weapons::drawBulletGatling, 64, 16},
        {"gfx/bulletPurpleBolt.tga", "a purple energy bolt flying to the right (frame 0)",
         weapons::drawBulletPurpleBolt, 24, 12},
        {"gfx/bulletZigZag.tga", "the flying saucer's zig-zag bolt flying to the right (frame 0)",
         weapons::drawBulletZigZag, 32, 16},
        {"gfx/bulletFork.tga", "the secret weapon's fork-shaped blades flying to the right: 0 normal, 1 strong",
         weapons::drawBulletFork, 72, 20},
        {"gfx/lightning-redone.tga",
         "electric bolt texture, repeating along the bolt (u) across its thickness (v) (frame 0)",
         weapons::drawLightning, 128, 32},
        {"gfx/laser.tga", "the player's laser beam, cyan-white, 16 thick, repeating along the beam; as the beam maps "
         "the texture by pixels from its middle line, the picture fills the whole 256 x 256 texture it repeats, "
         "the band's lower half in the top rows and its upper half in the bottom rows (frame 0 the beam's size)",
         weapons::drawLaser, 256, 256},
        {"gfx/laserGreen.tga", "the green enemy zap beam, laid out like the player's laser (frame 0)",
         weapons::drawLaserGreen, 256, 256},
        {"gfx/thicklaser.tga", "a thick green laser streak, head at the right (frame 0)", weapons::drawThickLaser,
         128, 24},
        {"gfx/taperBeamRed.tga", "red beam texture repeating along the tapered beam, bright in the middle (frame 0)",
         weapons::drawTaperBeamRed, 256, 32},
        {"gfx/taperBeamGreen.tga", "green beam texture like the red one (frame 0)", weapons::drawTaperBeamGreen, 256,
         32},
        {"gfx/taperBeamPlim.tga", "pink plim beam texture like the red one (frame 0)", weapons::drawTaperBeamPlim,
         256, 32},
        {"gfx/exhaust2.tga",
         "the ship's exhaust flame pointing left, its origin at the nozzle (right end), by player colour 0-3; "
         "also the wing-tip streaks",
         space::drawExhaustSpaceship, 32, 64},
        {"gfx/supermissile.tga",
         "the super missile flying to the right, its light blinking over 5 frames; the last equals the first",
         weapons::drawSuperMissile, 200, 20},
        {"gfx/plasmaSmooth.tga", "a smooth violet plasma tube repeating along the bolt (frame 0)",
         weapons::drawPlasmaSmooth, 128, 32},
        {"gfx/plasmaNoise.tga", "a turbulent violet plasma tube repeating along the bolt (frame 0)",
         weapons::drawPlasmaNoise, 128, 32},
        {"gfx/gui/game/hud-touchscreen.tga",
         "touch buttons: 0 an empty ring, 1 pause, 2 missile (none left), 3 missile, 4 fire",
         gui::drawHudTouchscreen, 480, 96},
    };
}
