#pragma once
// The whole engine on headless platform objects, stepped frame by frame on a
// manual clock at 100 frames a second, with the keyboard, joysticks and window
// events a test scripts. The picture fills an 800 x 480 window exactly, so
// window pixels and design units differ only in the direction of y. The
// parts below the engine find its services as the program's assembly
// connects them.

#include "engine/Kiv.h"
#include "engine/PlatformServices.h"
#include "engine/WMhooks.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "platform/HeadlessAudioOutput.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/ManualSleeper.h"
#include "shell/GameAssembly.h"
#include "support/RasterGraphicsBackend.h"
#include "support/TestFiles.h"

#include <memory>

class HeadlessEngine {
public:
    static constexpr double kFramePeriod = 0.01;

    HeadlessEngine()
    {
        window.useSingleMode(800, 480);
        clock.setMilliseconds(5000);
    }
    ~HeadlessEngine() { stop(); }

    // Builds the engine; its first frame acquires the keyboard.
    void start()
    {
        engine = std::make_unique<Kiv>(platform);
        engine->timer.framePeriod = kFramePeriod;
        graphics().pictureRect = PictureRect{0, 0, 480, 800};
        frame();
    }
    void stop() { engine.reset(); }
    // Before start: the engine plays its sounds on a headless output (by
    // default it has none and stays silent).
    void withSound() { platform.audio = &audioOutput; }

    void frame(KivBase* root = nullptr) { engine->frame(root); }
    void frames(int count, KivBase* root = nullptr)
    {
        for (int i = 0; i < count; ++i)
            frame(root);
    }

    // A window event, as the message loop hands it over.
    void send(WindowEvent::Kind kind, float x = 0, float y = 0, int button = 0)
    {
        WindowEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.button = button;
        event.touchTag = button;
        WMhooks::handleEvent(event);
    }

    KivInput& input() { return *engine->pKivInput; }
    KivGraphics& graphics() { return *engine->pKivGraphics; }

    TemporaryDataHome dataHome;
    EngineServicesConnection engineServices;
    ManualClock clock;
    ManualSleeper sleeper{clock};
    HeadlessWindow window;
    // Records every call; paints its back buffer when a test asks it to.
    RasterGraphicsBackend device;
    PlatformServices platform{window, device, sleeper};
    HeadlessAudioOutput audioOutput{{"headless speakers"}};
    std::unique_ptr<Kiv> engine;
};
