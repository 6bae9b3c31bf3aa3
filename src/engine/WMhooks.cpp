#include "engine/WMhooks.h"

#include "engine/ErrorManager.h"
#include "engine/Kiv.h"
#include "engine/Logger.h"
#include "engine/PlatformServices.h"
#include "engine/Utf8.h"
#include "platform/Window.h"

#include <deque>
#include <exception>

namespace {

// While the game waits for its window to come to the front it has nothing to
// do: it sleeps on the event queue instead of spinning.
constexpr int kWaitForFocusMilliseconds = 100;

// Typed characters not yet seen by a frame, oldest first.
std::deque<char16_t> typedCharacters;

void deleteEngine()
{
    delete kiv;
    kiv = nullptr;
    typedCharacters.clear();
}

void runOneFrame(PlatformServices& platform)
{
    if (!kiv) {
        if (!platform.window.hasFocus()) {
            platform.window.waitForEvent(kWaitForFocusMilliseconds);
            return;
        }
        createKIV(platform);
    }
    // The screens do not exist yet: the frame runs without a root.
    kiv->frame(nullptr);
    if (WMhooks::bRestartRequested) {
        WMhooks::restart();
        WMhooks::bRestartRequested = false;
    }
}

}  // namespace

namespace WMhooks {

bool bRestartRequested = false;

bool doFrame(PlatformServices& platform)
{
    try {
        runOneFrame(platform);
    } catch (const std::exception& exception) {
        KIV_ERROR(u"Unhandled exception: %s", utf8ToWide(exception.what()));
    } catch (...) {
        KIV_ERROR(u"Unhandled exception.");
    }
    return true;
}

void restart()
{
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
    case WindowEvent::CloseRequested:
        onClose();
        return false;
    default:
        // Mouse, wheel and touch go to the input system, which the engine
        // does not build yet.
        break;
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
    if (kiv)
        typedCharacters.push_back(code);
}

void onText(const std::string& utf8)
{
    for (char16_t code : utf8ToWide(utf8))
        onChar(code);
}

char16_t typedCharacter()
{
    return typedCharacters.empty() ? u'\0' : typedCharacters.front();
}

void typedCharacterSeen()
{
    if (!typedCharacters.empty())
        typedCharacters.pop_front();
}

void onClose()
{
    // The game-wide object, once there is one, goes first (it still uses the
    // engine) and names the page to open after the engine is gone.
    deleteEngine();
}

}  // namespace WMhooks

void createKIV(PlatformServices& platform)
{
    kiv = new Kiv(platform);
    KIV_LOG(u"Entering game loop.");
}
