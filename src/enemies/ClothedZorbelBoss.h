#pragma once
// The big bird dressed in eleven pieces: gloves on the wings, a scarf, boots,
// a cap, pants and a coat, and under them a shirt, underwear and an
// undershirt. Each time its hit points run out it loses a piece instead of
// dying and gets a larger stock of hit points; the kill after its last piece
// is its death. A lost piece falls off in a puff of smoke with a sound that
// rises piece by piece. It attacks with rings of ten eggs.

#include "enemies/ZorbelBoss.h"

#include <cstdint>

class ClothedZorbelBoss : public ZorbelBoss {
public:
    KIV_DECLARE_CLASS()

    // The most pieces a bird wears.
    static constexpr int32_t kPieces = 11;

    // The bare body under the dress, the toughness and the loot.
    ClothedZorbelBoss();

    // The bird, then the dress over it.
    void render() override;
    // The big bird's fields, then the clothing level.
    void netReplicate(Packet& packet) override;
    // The enemy's, then the dress, so that a client that joins late sees it.
    void netPostReplicate() override;
    // The bird's transform, then the same as the dress's post-transform.
    void updateXform() override;
    // A piece lost, or after the last one the big bird's death.
    void onKilled(GameObject* killer) override;
    // A ring of ten eggs in random directions.
    void attack(float x, float y, float z, int32_t code) override;

    // Remote call, every machine: the big bird's construction at the
    // middle, then fully dressed.
    void construct();
    void local_construct();
    // Remote call, every machine: the level, its hit points, on clients the
    // lost piece falling, and the dress.
    void setClothing(int32_t level);
    void local_setClothing(int32_t level);
    // The level's look: the sprites and hidden flags of the parts.
    void updateClothes();

    int32_t clothesCount = 0;
    int32_t hitPointsPerLevel = 0;
    int32_t clothingLevel = 0;
    Renderable scarf;
    Renderable cap;
    Renderable pants;
    Renderable coat;
    Renderable shirt;
    Renderable underwear;
    Renderable undershirt;

private:
    // Clients: the piece lost at level falls off in smoke, with its sound.
    void dropPiece(int32_t level);
};
