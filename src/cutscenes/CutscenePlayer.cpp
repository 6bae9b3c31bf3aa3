/*
 * Owns a queue of scenes and plays only the front one. Each tick it detects a fresh skip press and
 * closes and deletes the front scene once it has finished or been skipped. It activates the next
 * scene once, opening the wipe, and then ticks it. render draws the front scene only after it has
 * been activated.
 */
#include "cutscenes/CutscenePlayer.h"

#include "cutscenes/ContextCutscene.h"
#include "cutscenes/CutsceneEvents.h"

CutscenePlayer::~CutscenePlayer()
{
    for (ContextCutscene* scene : scenes)
        delete scene;
}

void CutscenePlayer::append(ContextCutscene* scene)
{
    scenes.push_back(scene);
    bFinishedAll = false;
}

void CutscenePlayer::tick(double, double)
{
    // Only a press skips: the frame the input goes down, not every frame
    // it stays down.
    const bool bPressed = bSkipDown && !bSkipWasDown;
    // Updated on every tick, even after all scenes have finished. A button held across the end
    // therefore does not count as a new press once a scene is appended.
    bSkipWasDown = bSkipDown;
    if (bFinishedAll)
        return;
    ContextCutscene* scene = playing();
    const bool bSkipped = scene && bPressed && !scene->bFinished;
    if (bSkipped)
        scene->bFinished = true;
    if (scene && scene->bFinished) {
        CutsceneEvents::tell(scene->time, "finish", bSkipped ? u"skipped" : u"");
        scene->onClose(true);
        scenes.pop_front();
        // Cleared before the delete, so a scene allocated later at the same address still counts
        // as new and gets activated.
        if (pActivated == scene)
            pActivated = nullptr;
        delete scene;
        scene = playing();
    }
    if (!scene) {
        bFinishedAll = true;
        return;
    }
    if (scene != pActivated) {
        scene->onActivate(true);
        CutsceneEvents::wipe(scene->time, 0.0f);
        pActivated = scene;
    }
    scene->tickFrame(0.0, 0.0);
}

void CutscenePlayer::render()
{
    if (ContextCutscene* scene = playing(); scene && scene == pActivated)
        scene->renderFrame();
}
