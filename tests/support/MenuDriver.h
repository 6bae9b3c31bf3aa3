#pragma once
// The screen stack run in-process by the whole headless engine, for the
// shell's tests: frames on the engine's manual clock (100 a second), and
// scripted input: keys and the first joystick's directions and buttons held
// and let go by key index, typed characters, pointer moves, presses and
// releases at cursor points (design units, origin bottom left, y upward).
// The menus' sprites, fonts and sounds come from the archives (ShellResources).

#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/InputPointer.h"
#include "shell/ContextMenu.h"
#include "shell/MenuItem.h"
#include "shell/MenuItemRef.h"
#include "text/Language.h"

#include "support/HeadlessEngine.h"
#include "support/ShellResources.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class MenuDriver {
public:
    // The first joystick's key indices start here.
    static constexpr int kFirstJoystickKey = 256;
    static constexpr int kJoystickButtons = kFirstJoystickKey + 16;

    // Sprites named in missing are left out, as a damaged archive would.
    // The menus speak the language, in the faces of its code page.
    explicit MenuDriver(const std::vector<std::u16string>& missing = {}, int language = LANGUAGE_ENGLISH)
    {
        ScriptedInputDevice::Joystick joystick;
        joystick.description = JoystickDescription{"pad", "/dev/input/pad"};
        engine.window.input.joysticks.push_back(joystick);
        engine.start();
        engine.engine->pLanguage->setCurrentLanguage(language);
        shellResources.load(*engine.engine->pFileManager, resources(), missing,
                            engine.engine->pLanguage->getText(language, STR_LANGUAGECODEPAGE));
        stack = std::make_unique<ContextManager>();
        // A desktop with a mouse: the pointer drives the menus from the start.
        input().setInputMode(KivInput::INPUT_MOUSE);
        seenWindowCalls = engine.window.calls.size();
        // Every test starts from a pointer-driven menu, as the game does.
        menuNavigationMode = NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
    }
    ~MenuDriver()
    {
        while (Context* screen = stack->topScreen()) {
            stack->removeChild(screen);
            delete screen;
        }
        stack.reset();
        shellResources.unload();
        engine.stop();
    }

    ResourceManager& resources() { return *engine.engine->pResourceManager; }
    KivInput& input() { return engine.input(); }
    Kiv& kivEngine() { return *engine.engine; }

    // --- frames ---------------------------------------------------------------
    void frame()
    {
        moveMouseToWarpedCursor();
        engine.frame(stack.get());
        moveMouseToWarpedCursor();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // A screen pushed on the stack; it is on top from the next frame. The
    // stack deletes it when it closes, and the driver when it ends.
    template <class Screen>
    Screen* open(Screen* screen)
    {
        screen->bDeleteWhenClosed = true;
        stack->appendChild(screen);
        return screen;
    }
    Context* top() const { return stack->topScreen(); }

    // --- keys -----------------------------------------------------------------
    // Holds or lets go a key index: scan codes below 256, the first
    // joystick's up, down, left, right at 256 to 259 and its buttons from 272.
    void setKey(int key, bool bHeld)
    {
        if (key < kFirstJoystickKey) {
            engine.window.input.setKey(key, bHeld);
            return;
        }
        JoystickSample& sample = engine.window.input.joysticks.front().sample;
        switch (key - kFirstJoystickKey) {
        case 0: sample.y = bHeld ? -1.0f : 0.0f; break;
        case 1: sample.y = bHeld ? 1.0f : 0.0f; break;
        case 2: sample.x = bHeld ? -1.0f : 0.0f; break;
        case 3: sample.x = bHeld ? 1.0f : 0.0f; break;
        default: sample.buttons.at(size_t(key - kJoystickButtons)) = bHeld; break;
        }
    }
    void keyDown(int key) { setKey(key, true); }
    void keyUp(int key) { setKey(key, false); }
    // Down for one frame, up in the next.
    void tap(int key)
    {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }

    // --- characters -----------------------------------------------------------
    // A control character made from a key press (8 backspace), or a printable one.
    void typeCharacter(char16_t character)
    {
        WindowEvent event;
        event.kind = WindowEvent::Character;
        event.character = character;
        WMhooks::handleEvent(event);
    }
    // Text as an input method hands it over, UTF-8.
    void typeText(const std::string& utf8)
    {
        WindowEvent event;
        event.kind = WindowEvent::Text;
        event.text = utf8;
        WMhooks::handleEvent(event);
    }

    // --- the pointer ------------------------------------------------------------
    void pointerMove(const Vec3& at) { engine.send(WindowEvent::MouseMove, at.x, windowY(at), 0); }
    void pointerPress(const Vec3& at) { engine.send(WindowEvent::MouseDown, at.x, windowY(at), 0); }
    void pointerRelease(const Vec3& at) { engine.send(WindowEvent::MouseUp, at.x, windowY(at), 0); }
    // Moves there, presses and releases, a frame each.
    void click(const Vec3& at)
    {
        pointerMove(at);
        frame();
        pointerPress(at);
        frame();
        pointerRelease(at);
        frames(2);
    }
    Vec3 cursor() { return input().cursor; }

    // --- items ------------------------------------------------------------------
    // The registered item of the top screen whose caption is the text of key,
    // or null.
    MenuItem* findItem(StringId key)
    {
        return findItemCaptioned(engine.engine->pLanguage->getText(key));
    }
    MenuItem* findItemCaptioned(const std::u16string& caption)
    {
        auto* menu = dynamic_cast<ContextMenu*>(top());
        if (!menu)
            return nullptr;
        for (KivBase* ref = menu->menuItems.getFirstChild(); ref; ref = static_cast<KivBase*>(ref->pNext)) {
            MenuItem* item = static_cast<MenuItemRef*>(ref)->item();
            if (item && item->caption == caption)
                return item;
        }
        return nullptr;
    }
    // Where an item's navigation point stands on the screen.
    Vec3 pointOf(MenuItem* item) { return item->getNavigationPoint(0); }

    HeadlessEngine engine;
    std::unique_ptr<ContextManager> stack;

private:
    // The system mouse follows a warped cursor and reports its move, as
    // the desktop does; the headless window only notes the warp.
    void moveMouseToWarpedCursor()
    {
        const std::vector<std::string>& calls = engine.window.calls;
        for (; seenWindowCalls < calls.size(); ++seenWindowCalls) {
            int x = 0, y = 0;
            if (std::sscanf(calls[seenWindowCalls].c_str(), "warpCursor %d,%d", &x, &y) == 2)
                engine.send(WindowEvent::MouseMove, float(x), float(y), 0);
        }
    }

    float windowY(const Vec3& at) const { return float(engine.window.desktop.height) - at.y; }

    size_t seenWindowCalls = 0;
    ShellResources shellResources;
};
