#pragma once
// The first screen: registers every sound, music stream, picture, sprite
// frame and font the game looks up by name, one step at a time for at most a
// quarter of a second of each frame, while a progress bar fills. On the way
// it applies the configuration, starts the menu music, settles the language
// (perhaps asking on the flag screen above it) and, at its last step, runs
// the post-loader phase and closes.

#include "media/Context.h"

#include <cstdint>
#include <functional>
#include <string>

class Renderable;
class Texture;
struct LoaderTexture;

class Loader : public Context {
public:
    static constexpr int32_t kStepCount = 242;
    // The physical time a frame may spend loading before it lets the screen show.
    static constexpr double kFrameBudget = 0.25;

    Loader();

    void tickContents(double time, double dt) override;

    // With countOnly, the number of steps; otherwise performs the next step
    // and returns its number (kStepCount once everything is done).
    int32_t loadStuff(bool countOnly);

    // Registers resource under name; the game-wide resource holder owns it.
    static void addResource(KivBase* resource, const std::u16string& name);
    // The texture under name and each frame under "name:index".
    static void addSpriteFrames(Texture* texture, const std::u16string& name);
    // Gives the texture's frames the anchors its entry of the tables names.
    static void anchorFrames(Texture* texture, const LoaderTexture& entry);
    // The glyph pages and the code-point table of one font in the code page
    // (empty: the current language's), falling back to the Western pages.
    static void fontRes(bool bTouchOnly, const std::u16string& texturePrefix, const std::u16string& pathPrefix,
                        const std::u16string& fontName, std::u16string codePage);

    // Physical time for the frame budget (the engine's clock unless a test
    // hands in its own).
    std::function<double()> physicalTime;

    Renderable* pProgressBar = nullptr;
    int32_t totalSteps = 0;
    bool bOneStep = true;
    int32_t step = 0;

private:
    void performStep(int32_t number);
    void settleLanguage();
    void registerBranding();
    void makeFont(int32_t index);
    bool isTopScreen() const;
};
