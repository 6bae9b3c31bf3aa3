#pragma once
// What a client's world shows and plays on this computer: the world objects'
// sounds through the mixer, their floating texts and the ship's explosion in
// the game controller's top effects layer, bonus notices on the HUD, system
// messages in the client's message list, and the screen wipe that winds down
// as a story overlay opens or closes. The network manager installs it for
// the life of the game it runs; it acts on the running client role.

#include "world/WorldPresentation.h"

class Sound;

class ClientPresentation : public WorldPresentation {
public:
    // The movement of floating texts, in design units a second: straight up.
    static constexpr float kFloatingRise = 64.0f;

    // Installs this presentation; the destructor puts back the one it
    // replaced if this is still the installed one.
    void install();
    ~ClientPresentation();

    void playSound(const std::u16string& name) override;
    void playPanned(const std::u16string& name, float pan, float frequencyFactor) override;
    void floatingText(const std::u16string& text, uint32_t color, Vec3 at, double seconds) override;
    void shipExplosion(Vec3 at) override;
    void bonusNotice(uint32_t color, const std::u16string& title, const std::u16string& pointsLine) override;
    void systemMessage(const std::u16string& text) override;
    void windDownTransition() override;
    int32_t displayWidth() override;

private:
    // The loaded sound of that name; an unknown name is the game's fatal
    // missing-resource error, as for every resource the game names.
    static Sound& sound(const std::u16string& name);

    WorldPresentation* previous = nullptr;
};
