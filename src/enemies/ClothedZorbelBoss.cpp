/*
 * Runs the clothed big bird's strip-down on top of the zorbel boss. construct builds the bird
 * through a remote call and sets clothing level 0. Each later onKilled that finds the level below
 * clothesCount raises it by one instead of killing the bird. A level change, on every machine,
 * resets the hit points, drops the piece just lost on clients, and redraws the dress through
 * updateClothes, which derives every part's sprite and hidden flag from the level alone. The level
 * travels with replication and is redrawn after it; attack throws rings of eggs onto the
 * enemy-shot layer.
 */
#include "enemies/ClothedZorbelBoss.h"

#include "core/ExecutesOnServerScope.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/ClothedZorbelBossConstructCall.h"
#include "enemies/ClothedZorbelBossSetClothingCall.h"
#include "enemies/Egg.h"
#include "media/Skin.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "weapons/Projectile.h"
#include "world/EffectSpawners.h"
#include "world/FallingClothing.h"
#include "world/WorldController.h"

#include <algorithm>
#include <numbers>

KIV_REGISTER_GAME_CLASS(ClothedZorbelBoss, ZorbelBoss, RuntimeClass::nameToClassID(u"ClothedZorbelBoss"))
KIV_SPAWNABLE(ClothedZorbelBoss)

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kEggsPerRing = 10;

Skin* spriteFrame(const std::u16string& frameName)
{
    return static_cast<Skin*>(ResourceManager::active()->find(true, frameName));
}

}  // namespace

ClothedZorbelBoss::ClothedZorbelBoss()
{
    showSprite(body, u"bossClothesNaked:0");
    const struct {
        Renderable* part;
        const char16_t* sprite;
    } dress[] = {
        {&scarf, u"bossClothesScarf:0"}, {&cap, u"bossClothesCap:0"},
        {&pants, u"bossClothesPants:0"}, {&coat, u"bossClothesCoat:0"},
        {&shirt, u"bossClothesShirt:0"}, {&underwear, u"bossClothesUnderwear:0"},
        {&undershirt, u"bossClothesUndershirt:0"},
    };
    for (const auto& piece : dress) {
        piece.part->bSkipVisibility = true;
        showSprite(*piece.part, piece.sprite);
    }
    resistanceMask = 2;
    weaknessMask = 20;
    // All six loot kinds always drop, one each at first, then raised to 5 of mixed food and 10 of
    // food 0.
    for (int32_t kind : {LOOT_ATOM, LOOT_FOOD8, LOOT_FOOD7, LOOT_FOOD6, LOOT_FOOD_MIXED, LOOT_FOOD0}) {
        lootProbability[size_t(kind)] = 1.0f;
        lootCount[size_t(kind)] = 1;
    }
    lootCount[LOOT_FOOD_MIXED] = 5;
    lootCount[LOOT_FOOD0] = 10;
    // Draws level 0, the full dress, before construction has set anything.
    updateClothes();
}

// --- Construction and the clothing level ---------------------------------------------

void ClothedZorbelBoss::construct()
{
    ClothedZorbelBossConstructCall call;
    call.target = this;
    call.callRemote();
}

void ClothedZorbelBoss::local_construct()
{
    // The bird is built at 0, the middle, then dressed at level 0 with 1000 hit points.
    ZorbelBoss::local_construct(0.0f);
    setClothing(0);
}

void ClothedZorbelBoss::setClothing(int32_t level)
{
    ClothedZorbelBossSetClothingCall call;
    call.target = this;
    call.level = level;
    call.callRemote();
}

void ClothedZorbelBoss::local_setClothing(int32_t level)
{
    clothingLevel = level;
    // Each lost piece adds a stock of hit points: ClothedZorbelBoss1 at level 3 has 3 * 2000 +
    // 1000 = 7000.
    setHitPoints(level * hitPointsPerLevel + 1000);
    {
        ExecutesOnServerScope clientOnly;
        // Only where bServer is false, and only for levels 1 to 11; at level 0 nothing has been
        // lost.
        if (!clientOnly.bServer && level >= 1 && level <= kPieces)
            dropPiece(level);
    }
    updateClothes();
}

void ClothedZorbelBoss::dropPiece(int32_t level)
{
    // Indexed by level minus one, in the order the pieces come off: gloves, scarf, boots, cap,
    // pants, coat, shirt, underwear, undershirt.
    static const struct {
        Renderable ClothedZorbelBoss::*part;
        const char16_t* sprite;
    } kLost[kPieces] = {
        {&ClothedZorbelBoss::leftWing, u"bossClothesGloves_0:1"},
        {&ClothedZorbelBoss::rightWing, u"bossClothesGloves_0:1"},
        {&ClothedZorbelBoss::scarf, u"bossClothesScarf_0:0"},
        {&ClothedZorbelBoss::leftFoot, u"bossClothesBoots_0:0"},
        {&ClothedZorbelBoss::rightFoot, u"bossClothesBoots_0:0"},
        {&ClothedZorbelBoss::cap, u"bossClothesCap_0:0"},
        {&ClothedZorbelBoss::pants, u"bossClothesPants_0:0"},
        {&ClothedZorbelBoss::coat, u"bossClothesCoat_0:0"},
        {&ClothedZorbelBoss::shirt, u"bossClothesShirt_0:0"},
        {&ClothedZorbelBoss::underwear, u"bossClothesUnderwear_0:0"},
        {&ClothedZorbelBoss::undershirt, u"bossClothesUndershirt_0:0"},
    };
    const auto& lost = kLost[size_t(level - 1)];
    // The piece starts falling from its part's origin in world space.
    const Vec3 p = (this->*lost.part).xform.transformCoord({0.0f, 0.0f, 0.0f});
    Projectile::addEffect(new FallingClothing(spriteFrame(lost.sprite), p), WorldController::LAYER_TOP_EFFECTS);
    Projectile::addEffect(
        makeSmokeBurst(5, p, 10.0f, 50.0f, 0.0f, 2.0f * kPi, 2.0f, 5.0f, 0xFFFFFFFFu, 1.0, 2.0),
        WorldController::LAYER_TOP_EFFECTS);
    // Both sound values rise with the level: about -0.20 at level 1 and 0.25 at level 11, with the
    // second always 0.05 above the first.
    const float q = std::clamp(float(level) / 11.0f, 0.0f, 1.0f) * 0.5f - 0.25f;
    playSoundPanned(u"loseClothing", position.x, q, q + 0.05f);
}

void ClothedZorbelBoss::updateClothes()
{
    const int32_t level = clothingLevel;
    // Level n means n pieces lost: at level 1 the left glove gives way to the bare wing, at level
    // 2 the right one.
    textureWing(leftWing, level >= 1 ? u"zorbelBossWing:0" : u"bossClothesGloves:0");
    textureWing(rightWing, level >= 2 ? u"zorbelBossWing:0" : u"bossClothesGloves:0");
    scarf.bHidden = level >= 3;
    showSprite(leftFoot, level >= 4 ? u"zorbelBoss:1" : u"bossClothesBoots:0");
    showSprite(rightFoot, level >= 5 ? u"zorbelBoss:1" : u"bossClothesBoots:0");
    cap.bHidden = level >= 6;
    pants.bHidden = level >= 7;
    coat.bHidden = level >= 8;
    // Underclothes show only in a window of levels: the shirt at 8, the underwear at 7 to 9, the
    // undershirt at 8 to 10.
    shirt.bHidden = level != 8;
    underwear.bHidden = level < 7 || level > 9;
    undershirt.bHidden = level < 8 || level > 10;
}

// --- Drawing and replication -----------------------------------------------------------

void ClothedZorbelBoss::render()
{
    ZorbelBoss::render();
    // Inner layers are drawn first, so the outer ones draw over them.
    for (Renderable* piece : {&undershirt, &underwear, &shirt, &pants, &coat, &cap, &scarf})
        piece->render();
}

void ClothedZorbelBoss::updateXform()
{
    ZorbelBoss::updateXform();
    // The dress parts take the bird's transform as their post-transform, so they move with it.
    for (Renderable* piece : {&scarf, &cap, &pants, &coat, &shirt, &underwear, &undershirt})
        piece->setPostXform(xform);
}

void ClothedZorbelBoss::netReplicate(Packet& packet)
{
    ZorbelBoss::netReplicate(packet);
    int32_t level = clothingLevel;
    packet.doInt(level);
    if (packet.bWriting || packet.hasError())
        return;
    // A level outside 0 to 11 fails the packet and is never stored.
    if (level < 0 || level > kPieces) {
        packet.setError();
        return;
    }
    clothingLevel = level;
}

void ClothedZorbelBoss::netPostReplicate()
{
    ZorbelBoss::netPostReplicate();
    updateClothes();
}

// --- Kills and eggs --------------------------------------------------------------------

void ClothedZorbelBoss::onKilled(GameObject* killer)
{
    // ClothedZorbelBoss1, with clothesCount 7, takes seven of these before its eighth kill reaches
    // the real death.
    if (clothingLevel < clothesCount) {
        setClothing(clothingLevel + 1);
        return;
    }
    ZorbelBoss::onKilled(killer);
}

void ClothedZorbelBoss::attack(float x, float y, float z, int32_t)
{
    WorldController* controller = WorldController::current();
    // With no controller or no shot layer there are no eggs and no sound.
    KivBase* shots = controller ? controller->layer(WorldController::LAYER_ENEMY_SHOT) : nullptr;
    if (!shots)
        return;
    x = Packet::roundedFloat16(x);
    y = Packet::roundedFloat16(y);
    (void)z;
    NetRole& role = *NetRole::current();
    for (int32_t i = 0; i < kEggsPerRing; ++i) {
        auto* egg = new Egg;
        // Each egg is registered and launched, then gets its post-replicate and initial-state
        // calls, and only then joins the shot layer.
        role.registerObject(egg);
        // The speed is the minimum plus a random part of the spread: for ClothedZorbelBoss3, from
        // 100 up to 300.
        const float speed = eggSpeedMin + role.random.getF(eggSpeedMax - eggSpeedMin);
        const float direction = role.random.getF(2.0f * kPi);
        egg->launch(x, y, direction, speed, false, true);
        egg->rpcNetPostReplicate();
        egg->rpcNetOnInitialState();
        shots->rpcAddChild(egg);
    }
    playSoundPanned(u"eggDrop", x, -0.25f, 0.25f);
}
