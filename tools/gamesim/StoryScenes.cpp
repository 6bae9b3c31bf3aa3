/*
 * Follows the story scene on the first client's overlay stack and prints one line per scene when
 * it ends. afterFrame compares what shows now, a stack UID with its scenes left, against what
 * showed before; any change closes the old scene by printing it. If a new scene shows, noteStart
 * records its name, stack number, preceding wave and start time. Those fields are only meaningful
 * while showing.overlayUID is non-zero.
 */
#include "StoryScenes.h"

#include "core/Utf8.h"
#include "flow/GameController.h"
#include "headless/LoopbackWorld.h"
#include "shell/OverlayStack.h"

#include <cstdio>
#include <vector>

StoryScenes::Showing StoryScenes::showingOn(LoopbackWorld& world)
{
    MyRootObject* root = world.root(*world.clients[0]);
    auto* stack = root ? dynamic_cast<OverlayStack*>(root->contextOverlay) : nullptr;
    // A stack shows nothing before its first frame and after its last scene.
    if (!stack || !stack->currentScene || !stack->firstScene())
        return {};
    return {stack->objectUID, stack->scenes.countChildren()};
}

void StoryScenes::afterFrame(LoopbackWorld& world, double simulated)
{
    const Showing now = showingOn(world);
    // The next scene of the same stack lowers scenesLeft, so it counts as a change too.
    if (now == showing)
        return;
    if (showing.overlayUID != 0) {
        const std::string where =
            waveBefore < 0 ? "at the start" : "after wave " + std::to_string(waveBefore);
        std::printf("%9.2f scene %s: stack %d %s, played %.2f s, ended at %.2f s\n", simulated, sceneName.c_str(),
                    stackNumber, where.c_str(), simulated - startedAt, simulated);
    }
    showing = now;
    if (showing.overlayUID != 0)
        noteStart(world, simulated);
}

// The scene's name without the class prefix; a chapter map with its chapter.
void StoryScenes::noteStart(LoopbackWorld& world, double simulated)
{
    MyRootObject* root = world.root(*world.clients[0]);
    const auto& stack = dynamic_cast<OverlayStack&>(*root->contextOverlay);
    const std::vector<OverlayStack::SceneEntry> entries = OverlayStack::scenesOf(stack.stackNumber);
    // scenesLeft includes the scene on screen: with 4 entries and 3 left, the index is 1, the
    // second scene.
    const OverlayStack::SceneEntry& entry = entries.at(entries.size() - size_t(showing.scenesLeft));
    sceneName = wideToUtf8(entry.className.substr(std::u16string_view(u"ContextCutscene").size()));
    if (entry.chapter != 0)
        sceneName += " " + std::to_string(entry.chapter);
    stackNumber = stack.stackNumber;
    auto* controller = dynamic_cast<GameController*>(world.worldController(*world.clients[0]));
    // A missing controller or wave 0 gives -1, which afterFrame prints as "at the start".
    waveBefore = controller ? controller->wave - 1 : -1;
    startedAt = simulated;
}
