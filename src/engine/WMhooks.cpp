#include "engine/WMhooks.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Utf8.h"
#include "engine/ContextManager.h"
#include "engine/GameWideObject.h"
#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "media/InputPointer.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "platform/Process.h"
#include "platform/Window.h"

#include <exception>

namespace {

// While the game waits for its window to come to the front it has nothing to
// do: it sleeps on the event queue instead of spinning.
constexpr int kWaitForFocusMilliseconds = 100;

// The game-wide object, made right after the engine and deleted before it:
// its destructor still saves through the engine's parts.
std::unique_ptr<GameWideObject> theGlobal;

void deleteEngine()
{
    theGlobal.reset();
    delete kiv;
    kiv = nullptr;
}

// The window can report events while the engine is being built or torn
// down: the input handlers act only while the input object exists.
KivInput* input()
{
    return kiv ? kiv->pKivInput.get() : nullptr;
}

// The mouse takes over from the fingers or the keys where it is: the change
// of mode puts the system pointer on the cursor, so the cursor stands at the
// mouse's point for it, and the pointer is not warped away from the player's
// hand to where the cursor was left (a click right after the first move would
// land there). The cursor then goes back: the next poll moves it to the mouse
// as any move does.
void takeOverByMouse(KivInput& in, float x, float y)
{
    const KivGraphics* graphics = KivGraphics::active();
    if (in.inputMode == KivInput::INPUT_MOUSE || !graphics) {
        in.setInputMode(KivInput::INPUT_MOUSE);
        return;
    }
    const Vec3 left = in.cursor;
    graphics->windowToVirtual(in.cursor, x, y, left.z);
    in.setInputMode(KivInput::INPUT_MOUSE);
    in.cursor = left;
}

// False once the game has closed its last screen.
bool runOneFrame(PlatformServices& platform)
{
    if (!kiv) {
        if (!platform.window.hasFocus()) {
            platform.window.waitForEvent(kWaitForFocusMilliseconds);
            return true;
        }
        createKIV(platform);
    }
    ContextManager* root = theGlobal ? theGlobal->rootScreen() : nullptr;
    kiv->frame(root);
    if (root && root->bQuit)
        return false;
    if (WMhooks::bRestartRequested) {
        WMhooks::restart();
        WMhooks::bRestartRequested = false;
    }
    return true;
}

}  // namespace

namespace WMhooks {

bool bRestartRequested = false;

bool doFrame(PlatformServices& platform)
{
    try {
        return runOneFrame(platform);
    } catch (const std::exception& exception) {
        KIV_ERROR(u"Unhandled exception: %s", utf8ToWide(exception.what()));
    } catch (...) {
        KIV_ERROR(u"Unhandled exception.");
    }
    return true;
}

void restart()
{
    // The log and the language are the run's: the next engine goes on with
    // them.
    if (kiv && kiv->pPlatform) {
        kiv->pPlatform->keptLog = std::move(kiv->pLogger);
        kiv->pPlatform->keptLanguage = kiv->defaultLanguage;
    }
    deleteEngine();
}

bool handleEvent(const WindowEvent& event)
{
    switch (event.kind) {
    case WindowEvent::FocusGained:
        windowFocusGained();
        break;
    case WindowEvent::FocusLost:
        windowFocusLost();
        break;
    case WindowEvent::Character:
        onChar(event.character);
        break;
    case WindowEvent::Text:
        onText(event.text);
        break;
    case WindowEvent::MouseDown:
        if (!event.fromTouch)
            onMouseButtonDown(event.x, event.y, event.button);
        break;
    case WindowEvent::MouseUp:
        if (!event.fromTouch)
            onMouseButtonUp(event.x, event.y, event.button);
        break;
    case WindowEvent::MouseMove:
        if (!event.fromTouch)
            onMouseMove(event.x, event.y);
        break;
    case WindowEvent::MouseWheel:
        onMouseWheel(event.wheelDelta);
        break;
    case WindowEvent::TouchDown:
        onTouchDown(event.x, event.y, event.touchTag);
        break;
    case WindowEvent::TouchMove:
        onTouchMove(event.x, event.y, event.touchTag);
        break;
    case WindowEvent::TouchUp:
        onTouchUp(event.x, event.y, event.touchTag);
        break;
    case WindowEvent::CloseRequested:
        onClose();
        return false;
    }
    return true;
}

void windowFocusGained()
{
    if (!kiv)
        return;
    KIV_LOG(u"Window focus gained.");
    kiv->bWindowHasFocus = true;
}

void windowFocusLost()
{
    if (!kiv)
        return;
    KIV_LOG(u"Window focus lost.");
    kiv->bWindowHasFocus = false;
}

void onChar(char16_t code)
{
    if (KivInput* in = input())
        in->onChar(code);
}

void onText(const std::string& utf8)
{
    for (char16_t code : utf8ToWide(utf8))
        onChar(code);
}

void onMouseButtonDown(float x, float y, int button)
{
    KivInput* in = input();
    if (!in)
        return;
    takeOverByMouse(*in, x, y);
    in->onMouseButtonDown(button);
    if (in->inputMode == KivInput::INPUT_MOUSE && button == 0) {
        in->destroyPointers();
        in->createPointer(x, y, 0);
    }
}

void onMouseButtonUp(float x, float y, int button)
{
    KivInput* in = input();
    if (!in)
        return;
    in->onMouseButtonUp(button);
    InputPointer* first = in->getPointer(0);
    if (in->inputMode == KivInput::INPUT_MOUSE && first)
        in->releasePointer(*first, x, y);
}

void onMouseMove(float x, float y)
{
    KivInput* in = input();
    if (!in)
        return;
    takeOverByMouse(*in, x, y);
    in->setMousePosition(int32_t(x), int32_t(y));
    InputPointer* first = in->getPointer(0);
    if (in->inputMode == KivInput::INPUT_MOUSE && first)
        in->movePointer(*first, x, y);
}

void onMouseWheel(int delta)
{
    if (KivInput* in = input())
        in->onMouseWheel(delta);
}

// A contact that goes down again before its release was seen ends its old
// pointer first.
void onTouchDown(float x, float y, int tag)
{
    KivInput* in = input();
    if (!in)
        return;
    if (InputPointer* old = in->findPointer(tag)) {
        old->releaseFrame = kiv->frameCounter + 1;
        old->tag = -1;
    }
    in->setInputMode(KivInput::INPUT_TOUCH);
    in->createPointer(x, y, tag);
}

void onTouchMove(float x, float y, int tag)
{
    KivInput* in = input();
    if (!in)
        return;
    if (InputPointer* pointer = in->findPointer(tag))
        in->movePointer(*pointer, x, y);
}

// The release keeps the previous window position: the release point is not a move.
void onTouchUp(float x, float y, int tag)
{
    KivInput* in = input();
    if (!in)
        return;
    if (InputPointer* pointer = in->findPointer(tag))
        in->releasePointer(*pointer, x, y);
}

bool turn(PlatformServices& platform)
{
    for (const WindowEvent& event : platform.window.pollEvents())
        if (!handleEvent(event))
            return false;
    return doFrame(platform);
}

void onClose()
{
    // The game-wide object goes first (it still uses the engine) and names
    // the page to open once the engine is gone.
    const std::u16string exitPath = theGlobal ? theGlobal->exitPath() : std::u16string();
    deleteEngine();
    if (!exitPath.empty())
        Process::openWithDesktop(wideToUtf8(exitPath));
}

}  // namespace WMhooks

void createKIV(PlatformServices& platform)
{
    kiv = new Kiv(platform);
    if (GameWideObject::Maker maker = GameWideObject::maker())
        theGlobal = maker();
    KIV_LOG(u"Entering game loop.");
}
