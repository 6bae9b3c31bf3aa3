/*
 * Plays a numbered stack of story scenes as a networked overlay. The game flow creates it through
 * the hooks that installAsTheStoryOverlay sets, and selectStack sends the number as a remote call.
 * On a client, netPostReplicate turns the number into scenes and closes the screen wipe.
 * tickContents then plays the first scene. It deletes each scene once finished or skipped, opens
 * the wipe as the next begins, and finishes the overlay when none are left.
 */
#include "shell/OverlayStack.h"

#include "app/GameConfiguration.h"
#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "cutscenes/ContextCutsceneMapMarker.h"
#include "cutscenes/CutsceneCatalog.h"
#include "cutscenes/CutsceneEvents.h"
#include "engine/ContextManager.h"
#include "engine/FadingOverlay.h"
#include "flow/GameFlowServices.h"
#include "media/KivAudio.h"
#include "media/KivInput.h"
#include "media/SoundStream.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"
#include "shell/ContextNetManager.h"
#include "shell/OverlayStackSelectCall.h"
#include "shell/ShellServices.h"
#include "text/KeyNameRows.h"

KIV_REGISTER_GAME_CLASS(OverlayStack, ContextOverlay, RuntimeClass::nameToClassID(u"OverlayStack"))
KIV_SPAWNABLE(OverlayStack)

namespace {

constexpr double kMusicFade = 1.0;

// The chapter map of a planet stack: the chapter is the stack number less 2.
OverlayStack::SceneEntry chapterMap(int32_t stack, const char16_t* music)
{
    // Stack 3 gives chapter 1, and stack 12 gives chapter 10.
    return {u"ContextCutsceneMapMarker", stack - 2, music};
}

OverlayStack::SceneEntry scene(const char16_t* className)
{
    return {className, 0, u""};
}

FadingOverlay* screenWipe()
{
    // The wipe is reached through the current net manager's parent. Any missing link on the way
    // gives null, and every caller then leaves the wipe alone.
    ContextNetManager* manager = ContextNetManager::current();
    auto* stack = manager ? dynamic_cast<ContextManager*>(manager->getParent()) : nullptr;
    return stack ? stack->pFadingOverlay : nullptr;
}

// The scene classes the stacks play. A scene the game does not hold is a
// fault of the game itself.
Context* makeScene(const OverlayStack::SceneEntry& entry)
{
    // Only the chapter map is built here, with its music looked up by name; every other name goes
    // to the cutscene catalog.
    if (entry.className == u"ContextCutsceneMapMarker") {
        auto* music = static_cast<SoundStream*>(ResourceManager::active()->find(true, entry.music));
        return new ContextCutsceneMapMarker(entry.chapter, music);
    }
    if (ContextCutscene* scene = CutsceneCatalog::make(entry.className))
        return scene;
    KIV_ERROR(u"Unknown scene %s", entry.className);
}

}  // namespace

std::vector<OverlayStack::SceneEntry> OverlayStack::scenesOf(int32_t stackNumber)
{
    // Stacks 1 and 2 hold three cutscenes each; 3 to 12 open on a chapter map and then one
    // cutscene; 13 and 14 hold two cutscenes each.
    switch (stackNumber) {
    case 1: return {scene(u"ContextCutsceneIntro1"), scene(u"ContextCutsceneIntro2"), scene(u"ContextCutsceneIntro3")};
    case 2: return {scene(u"ContextCutsceneIntro4"), scene(u"ContextCutsceneIntro5"), scene(u"ContextCutsceneIntro6")};
    case 3: return {chapterMap(3, u"musicTheme"), scene(u"ContextCutsceneFoodDetour")};
    case 4: return {chapterMap(4, u"musicPlim"), scene(u"ContextCutsceneMeanwhile1")};
    case 5: return {chapterMap(5, u"musicTheme"), scene(u"ContextCutsceneLost")};
    case 6: return {chapterMap(6, u"musicTheme"), scene(u"ContextCutsceneComets")};
    case 7: return {chapterMap(7, u"musicPlim"), scene(u"ContextCutsceneMeanwhile2")};
    case 8: return {chapterMap(8, u"musicTheme"), scene(u"ContextCutsceneBillboard")};
    case 9: return {chapterMap(9, u"musicTheme"), scene(u"ContextCutsceneEnterprise")};
    case 10: return {chapterMap(10, u"musicPlim"), scene(u"ContextCutsceneMeanwhile3")};
    case 11: return {chapterMap(11, u"musicTheme"), scene(u"ContextCutsceneMeteors")};
    case 12: return {chapterMap(12, u"musicTheme"), scene(u"ContextCutsceneNap")};
    case 13: return {scene(u"ContextCutsceneArrivingAtSol"), scene(u"ContextCutsceneMeanwhile4")};
    case 14: return {scene(u"ContextCutsceneWin"), scene(u"ContextCutsceneTheEnd")};
    default: return {};
    }
}

void OverlayStack::uninstallAsTheStoryOverlay()
{
    GameFlowServices& flow = gameFlowServices();
    flow.makeStoryOverlay = nullptr;
    flow.selectStory = nullptr;
    CutsceneEvents::setWipe(nullptr);
}

void OverlayStack::installAsTheStoryOverlay()
{
    GameFlowServices& flow = gameFlowServices();
    // The overlay is handed out as a plain KivBase and selectStory casts it back, so selectStory
    // must only be given overlays made by this hook.
    flow.makeStoryOverlay = [] { return static_cast<KivBase*>(new OverlayStack); };
    flow.selectStory = [](KivBase* overlay, int32_t number) { static_cast<OverlayStack*>(overlay)->selectStack(number); };
    // A scene's closing wipe covers the game's screen.
    CutsceneEvents::setWipe([](float target) {
        if (FadingOverlay* wipe = screenWipe())
            wipe->wipeTarget = target;
    });
}

OverlayStack::OverlayStack() = default;

// The scenes go with their list before the overlay's own parts.
OverlayStack::~OverlayStack()
{
    scenes.deleteChildren();
}

void OverlayStack::selectStack(int32_t number)
{
    OverlayStackSelectCall call;
    call.target = this;
    call.stackNumber = number;
    call.callRemote();
}

void OverlayStack::local_selectStack(int32_t number)
{
    stackNumber = number;
}

void OverlayStack::netReplicate(Packet& packet)
{
    ContextOverlay::netReplicate(packet);
    // doInt reads or writes depending on the packet's direction, so the check below applies only
    // to a number just read.
    packet.doInt(stackNumber);
    // A peer's number outside the table is a damaged record, not a fault of
    // this game.
    if (!packet.bWriting && !isKnownStack(stackNumber))
        packet.setError();
}

void OverlayStack::netPostReplicate()
{
    NetRole* role = NetRole::current();
    // The server builds no scenes, and neither does a machine with no network role.
    if (!role || role->bIsServer)
        return;
    if (!isKnownStack(stackNumber))
        KIV_ERROR(u"Unknown overlay stack");
    // The scenes are built as the client's own, never announced.
    const bool bSaved = role->bExecutesOnServer;
    // The saved value is restored rather than a fixed one, leaving the role as it was found.
    role->bExecutesOnServer = false;
    for (const SceneEntry& entry : scenesOf(stackNumber))
        addScene(makeScene(entry));
    role->bExecutesOnServer = bSaved;
    if (FadingOverlay* wipe = screenWipe())
        wipe->wipeLevel = wipe->wipeTarget = 1.0f;
}

void OverlayStack::addScene(Context* scene)
{
    scenes.addChild(scene);
}

Context* OverlayStack::firstScene() const
{
    return static_cast<Context*>(scenes.getFirstChild());
}

bool OverlayStack::isSkipPressed() const
{
    KivInput* input = KivInput::active();
    if (!input)
        return false;
    // Any pointer press skips; the key check below looks only at the fire binding.
    if (input->isAnyPointerDown())
        return true;
    NetRole* role = NetRole::current();
    // In a hosted game the binding of player 1 is read, otherwise that of player 0.
    const int player = role && role->bHostedGame ? 1 : 0;
    GameConfiguration* configuration = shellServices().pConfiguration;
    const int32_t fireKey = configuration ? configuration->keyBinding(player, kFireControl) : 0;
    // A missing configuration gives key 0, which never skips. A binding outside 1 to kKeyCodeCount
    // - 1 is rejected before it reaches isNewlyPressed.
    return fireKey > 0 && fireKey < kKeyCodeCount && input->isNewlyPressed(fireKey);
}

void OverlayStack::tickContents(double time, double dt)
{
    ContextOverlay::tickContents(time, dt);
    Context* scene = firstScene();
    if (!scene)
        return;
    if (!isChatOpen() && isSkipPressed())
        scene->bFinished = true;
    if (scene->bFinished) {
        // At most one scene ends per tick, and the one after it starts in the same tick.
        scene->onClose(true);
        scenes.removeChild(scene);
        delete scene;
    }
    scene = firstScene();
    if (!scene) {
        // This is reached only in the tick that removes the last scene, since an empty list
        // returns earlier.
        bFinished = true;
        return;
    }
    // Comparing with currentScene makes activation and the wipe opening happen once per scene, in
    // the tick it first comes to the front.
    if (scene != currentScene) {
        scene->onActivate(true);
        if (FadingOverlay* wipe = screenWipe())
            wipe->wipeTarget = 0.0f;
    }
    scene->tickFrame(time, dt);
    currentScene = scene;
}

void OverlayStack::renderContents()
{
    ContextMenu::renderContents();
    if (Context* scene = firstScene())
        scene->renderFrame();
}

void OverlayStack::onClose(bool closed)
{
    // Closing the overlay also closes the scene on screen, if any. It then fades the current music
    // to silence over kMusicFade and drops the audio's reference to it.
    ContextMenu::onClose(closed);
    if (Context* scene = firstScene())
        scene->onClose(true);
    KivAudio* audio = KivAudio::active();
    if (audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, kMusicFade);
        audio->pCurrentMusic = nullptr;
    }
}
