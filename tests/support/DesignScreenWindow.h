#pragma once
// A real window and OpenGL device showing the 800 x 480 design screen pixel
// for pixel, without filtering, for the tests that read back what they drew.
// Skipped where there is no display.

#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "platform/GlGraphicsBackend.h"
#include "platform/ManualClock.h"
#include "platform/SdlWindow.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// The dark blue the menu pictures are drawn over.
inline constexpr uint32_t kMenuBackground = 0xFF102040;

class DesignScreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        std::string error;
        window = SdlWindow::create("window test", error);
        ASSERT_TRUE(window) << error;
        device = GlGraphicsBackend::create(window->handle(), error);
        ASSERT_TRUE(device) << error;
        kiv = &engine;
        kivCore = &engine;
        const std::u16string section(KivGraphics::kConfigSection);
        configuration.setBool(section, u"bFullScreen", false);
        configuration.setInt(section, u"videoModeWidth", 800);
        configuration.setBool(section, u"bBilinearFilter", false);
        graphics = std::make_unique<KivGraphics>(configuration, *window, *device);
        window->pollEvents();
        ASSERT_EQ(graphics->backBufferWidth, 800);
        ASSERT_EQ(graphics->backBufferHeight, 480);
    }
    void TearDown() override
    {
        graphics.reset();
        kiv = nullptr;
        device.reset();
        window.reset();
    }

    TemporaryDataHome dataHome;
    ManualClock clock;
    Logger logger{(dataHome.path() / "window-test.log").u16string(), clock};
    MemoryIniFile configuration{(dataHome.path() / "config.ini").u16string()};
    Kiv engine;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlGraphicsBackend> device;
    std::unique_ptr<KivGraphics> graphics;
};
