/*
 * Checks how KivGraphics reads and writes its settings, chooses a display mode and picture
 * rectangle, maps window points onto the design screen, applies presentation changes, sets render
 * state and writes screenshots. Every test builds it against a HeadlessWindow and a
 * RecordingGraphicsBackend. The fixture points the global kivCore at a debug-locked engine and
 * gives the window an unsorted mode list, a 1920x1080 desktop and a 1920x1040 work area. start()
 * builds a fresh KivGraphics from the fixture's configuration, window and device. Tests read the
 * log through logged(), which only sees lines written after the latest markLog().
 */
#include "media/KivGraphics.h"

#include "core/KivCore.h"
#include "core/LiveObjectNode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "media/VideoMode.h"
#include "platform/HeadlessWindow.h"
#include "platform/ManualClock.h"
#include "platform/RecordingGraphicsBackend.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every mode refreshes at 60 Hz. The layout defaults to X8R8G8B8, the first format the logged
// search checks.
DisplayMode mode(int width, int height, PixelLayout layout = PixelLayout::X8R8G8B8)
{
    return DisplayMode{width, height, layout, 60};
}

// Walks the intrusive child list from pFirstChild through pNext and casts each link to VideoMode,
// so the texts come out in list order and tests can check the sorting.
std::vector<std::string> videoModeTexts(const KivGraphics& graphics)
{
    std::vector<std::string> texts;
    for (const BasicLink* child = graphics.videoModes.pFirstChild; child; child = child->pNext)
        texts.push_back(wideToUtf8(static_cast<const VideoMode*>(child)->toString()));
    return texts;
}

// right and bottom are one past the last pixel, so the width is right - left and the height is
// bottom - top. In the letterbox case (0,128)-(1280,896), rows 128 to 895 are picture and row 896
// is bar.
struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

// Lets EXPECT_EQ print a mismatched picture rectangle readably.
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

Rect pictureOf(const KivGraphics& graphics)
{
    const PictureRect& p = graphics.pictureRect;
    return Rect{p.left, p.top, p.right, p.bottom};
}

// Counts the presentation changes it is told about.
class PresentationWatcher : public KivBase {
public:
    // Counted once per notification: the restore and the destruction in
    // RestorePresentationPlacesTheWindowAndTellsLiveObjects each add one.
    void onPresentationChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

// Debug-locked, the engine leaves out the 320x240 and 480x360 modes and paints black bars;
// unlocked, it adds those modes and paints red bars.
class KivGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // KivGraphics needs the global engine before it is built. TearDown sets it back to null so
        // that no later test reaches this fixture's engine after it is destroyed.
        kivCore = &engine;
        engine.bDebugLocked = true;
        // Deliberately unsorted. 2560x1080 gives the pillarbox case, and 1280x1024 gives the
        // letterbox case.
        window.modes = {mode(1024, 768), mode(800, 600), mode(1920, 1080), mode(1280, 1024), mode(2560, 1080)};
        window.desktop = mode(1920, 1080);
        // 40 rows shorter than the desktop. Windowed sizes are held within 20 pixels of its width
        // and 40 of its height, for example 1900x1000 here.
        window.area = WorkArea{0, 0, 1920, 1040};
    }
    void TearDown() override { kivCore = nullptr; }

    // Construction itself reads the configuration, logs the adapter and modes, chooses a mode and
    // places the window, so a test that needs other settings must store them before calling this.
    std::unique_ptr<KivGraphics> start()
    {
        return std::make_unique<KivGraphics>(configuration, window, device);
    }

    // Lines logged under the function since the last mark, without the prefix.
    std::vector<std::string> logged(const std::string& function)
    {
        // Rereads the whole log each time, skips the first markedLines lines, keeps only those
        // starting with "function(): " and strips that prefix. Before any markLog it sees
        // everything logged since the fixture started.
        std::vector<std::string> texts = logTexts(logPath);
        std::vector<std::string> lines;
        const std::string prefix = function + "(): ";
        for (size_t i = markedLines; i < texts.size(); ++i) {
            if (texts[i].starts_with(prefix))
                lines.push_back(texts[i].substr(prefix.size()));
        }
        return lines;
    }
    // Call it right before the action under test, so that setup lines from construction or earlier
    // steps are not counted.
    void markLog() { markedLines = logTexts(logPath).size(); }

    // Members are built in declaration order, so dataHome must come before logPath, logger and
    // configuration, which all take its path.
    TemporaryDataHome dataHome;
    ManualClock clock;
    std::filesystem::path logPath = dataHome.path() / "graphics.log";
    // The ManualClock keeps the logger from reading the real time.
    Logger logger{logPath.u16string(), clock};
    // Starts with no keys, so the first start() writes every default.
    MemoryIniFile configuration{(dataHome.path() / "config.ini").u16string()};
    HeadlessWindow window;
    RecordingGraphicsBackend device;
    KivCore engine;
    size_t markedLines = 0;
};

// On a first start each key is written with its default. A stored size of -1 is then resolved to
// the desktop's size.
TEST_F(KivGraphicsTest, FirstStartWritesEveryKeyWithItsDefault)
{
    auto graphics = start();
    struct Key {
        const char16_t* name;
        const char16_t* text;
    };
    const Key keys[] = {
        {u"videoModeWidth", u"-1"},          {u"videoModeHeight", u"-1"},
        {u"texelAlignment.x", u"0.50000000"}, {u"texelAlignment.y", u"-0.50000000"},
        {u"texelAlignment.z", u"0.00000000"}, {u"bFullScreen", u"Yes"},
        {u"bBilinearFilter", u"Yes"},         {u"bUseHardwareTL", u"Yes"},
        {u"bUseVSync", u"No"},                {u"bEnableFontCache", u"Yes"},
        {u"bSimulate256x256TextureHW", u"Yes"}, {u"bAllowLetterbox", u"Yes"},
    };
    // All keys live in one section named by KivGraphics::kConfigSection.
    const std::u16string section(KivGraphics::kConfigSection);
    for (const Key& key : keys) {
        ASSERT_TRUE(configuration.hasKey(section, key.name)) << wideToUtf8(key.name);
        EXPECT_EQ(configuration.getString(section, key.name), key.text) << wideToUtf8(key.name);
    }
    // -1 stands for the desktop's size, which becomes the stored mode.
    EXPECT_EQ(graphics->videoModeWidth, 1920);
    EXPECT_EQ(graphics->videoModeHeight, 1080);
    // saveConfig writes the resolved 1920x1080 back over the -1 defaults.
    graphics->saveConfig();
    EXPECT_EQ(configuration.getString(section, u"videoModeWidth"), u"1920");
    EXPECT_EQ(configuration.getString(section, u"videoModeHeight"), u"1080");
}

TEST_F(KivGraphicsTest, StoredSettingsAreReadAndSavedBack)
{
    const std::u16string section(KivGraphics::kConfigSection);
    // Only the width is stored. A windowed height follows the width at the design's 800:480 shape,
    // so 1280 gives 1280 * 0.6 = 768.
    configuration.setInt(section, u"videoModeWidth", 1280);
    configuration.setBool(section, u"bFullScreen", false);
    configuration.setBool(section, u"bBilinearFilter", false);
    configuration.setBool(section, u"bEnableFontCache", false);
    configuration.setDouble(section, u"texelAlignment.x", 0.25);
    auto graphics = start();
    EXPECT_FALSE(graphics->bFullScreen);
    EXPECT_FALSE(graphics->bBilinearFilter);
    EXPECT_FALSE(graphics->bEnableFontCache);
    EXPECT_FLOAT_EQ(graphics->texelAlignment.x, 0.25f);
    EXPECT_EQ(graphics->backBufferWidth, 1280);
    EXPECT_EQ(graphics->backBufferHeight, 768);

    // Fields changed after construction reach the configuration only through saveConfig. Floats
    // are written with eight decimals.
    graphics->bUseVSync = true;
    graphics->bAllowLetterbox = false;
    graphics->texelAlignment.z = 1.0f;
    graphics->saveConfig();
    EXPECT_TRUE(configuration.getBool(section, u"bUseVSync"));
    EXPECT_FALSE(configuration.getBool(section, u"bAllowLetterbox"));
    EXPECT_EQ(configuration.getString(section, u"texelAlignment.z"), u"1.00000000");
    EXPECT_EQ(configuration.getString(section, u"texelAlignment.x"), u"0.25000000");
}

TEST_F(KivGraphicsTest, ConstructionLogsTheDeviceModesAndDesktop)
{
    // Each size appears in two layouts, yet the sorted list keeps one entry per size, with its
    // reduced aspect ratio.
    window.modes = {mode(1280, 1024), mode(1024, 768), mode(1280, 1024, PixelLayout::R5G6B5),
                    mode(1024, 768, PixelLayout::R5G6B5)};
    auto graphics = start();
    EXPECT_EQ(logged("KivGraphics::dumpAdapterInfo"),
              (std::vector<std::string>{"Adapter information:", "Vendor: tests", "Renderer: recording device",
                                        "Version: 1"}));
    const std::vector<std::string> lines = logged("KivGraphics::KivGraphics");
    const std::vector<std::string> expected = {
        "Starting...",
        "Supported adapter modes:",
        " 1280x1024 D3DFMT_X8R8G8B8 @ 60 Hz.",
        " 1024x768 D3DFMT_X8R8G8B8 @ 60 Hz.",
        " 1280x1024 D3DFMT_R5G6B5 @ 60 Hz.",
        " 1024x768 D3DFMT_R5G6B5 @ 60 Hz.",
        "Sorted adapter modes:",
        " 1024x768 (4:3)",
        " 1280x1024 (5:4)",
        "Desktop resolution is 1920x1080 D3DFMT_X8R8G8B8 @ 60 Hz.",
        "Started.",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(KivGraphicsTest, ModeListIsSortedWithoutDuplicatesAndHasSmallModesWhenUnlocked)
{
    // Unlocked, the list gains 320x240 and 480x360. The 640x480 and 1280x1024 layout duplicates
    // still appear only once.
    engine.bDebugLocked = false;
    window.modes = {mode(1280, 1024), mode(640, 480), mode(1280, 720), mode(640, 480, PixelLayout::R5G6B5),
                    mode(1280, 1024, PixelLayout::R5G6B5)};
    auto graphics = start();
    EXPECT_EQ(videoModeTexts(*graphics),
              (std::vector<std::string>{"320x240 (4:3)", "480x360 (4:3)", "640x480 (4:3)", "1280x720 (16:9)",
                                        "1280x1024 (5:4)"}));
    // A size already listed is ignored, so only 100x50 is added. It sorts first and shows its
    // aspect reduced to 2:1, which takes the count from 5 to 6.
    graphics->addVideoMode(1280, 720);
    graphics->addVideoMode(100, 50);
    EXPECT_EQ(videoModeTexts(*graphics).size(), 6u);
    EXPECT_EQ(videoModeTexts(*graphics).front(), "100x50 (2:1)");
}

TEST_F(KivGraphicsTest, WindowedSizeFollowsTheWidthAndFitsTheWorkArea)
{
    struct Case {
        WorkArea area;
        int requestedWidth;
        int windowWidth, windowHeight;
    };
    // The requested height (12345 below) is ignored when windowed. For the third case, 1600 fits
    // the 2000 limit, but its 960 rows exceed the 600 allowed, so both sides scale by 600/960 =
    // 0.625 to 1000x600. 1023 gives 613 rows after rounding, and both sides then drop to even
    // numbers.
    const Case cases[] = {
        {{0, 0, 1920, 1040}, 1280, 1280, 768},
        {{0, 0, 1620, 1040}, 3200, 1600, 960},   // scaled by 0.5 to the width
        {{0, 0, 2020, 640}, 1600, 1000, 600},    // then by 0.625 to the height
        {{0, 0, 1920, 1040}, 1023, 1022, 612},   // odd sizes lose a pixel
    };
    auto graphics = start();
    for (const Case& c : cases) {
        graphics->workArea = c.area;
        graphics->calcClosestMatchParameters(false, c.requestedWidth, 12345);
        EXPECT_FALSE(graphics->bFullScreen);
        EXPECT_EQ(graphics->backBufferWidth, c.windowWidth) << c.requestedWidth;
        EXPECT_EQ(graphics->backBufferHeight, c.windowHeight) << c.requestedWidth;
        // Nearly the design's shape: no bars.
        EXPECT_EQ(pictureOf(*graphics), (Rect{0, 0, c.windowWidth, c.windowHeight}));
        EXPECT_EQ(graphics->bestFormat, PixelFormat::X8R8G8B8);
    }
}

TEST_F(KivGraphicsTest, FullScreenPicksTheLargestFittingModeAndBarsItsPicture)
{
    struct Case {
        int width, height;
        bool allowLetterbox;
        int modeWidth, modeHeight;
        Rect picture;
        float pictureAspect;
    };
    // Each picture keeps the design's 0.6 shape unless the mode is close enough to it (1920x1080
    // at 0.5625) or letterboxing is off. Letterbox case: 1280 * 0.6 = 768 rows, leaving (1024 -
    // 768) / 2 = 128 rows of bar above and below. For 900x700, 1024x768 does not fit, so the
    // largest fitting mode is 800x600, whose 480-row picture leaves 60-row bars. pictureAspect is
    // height over width.
    const Case cases[] = {
        {1920, 1080, true, 1920, 1080, {0, 0, 1920, 1080}, 0.5625f},     // close enough: no bars
        {1280, 1024, true, 1280, 1024, {0, 128, 1280, 896}, 0.6f},       // letterbox
        {2560, 1080, true, 2560, 1080, {381, 0, 2179, 1080}, 1080.0f / 1798.0f},  // pillarbox
        {1280, 1024, false, 1280, 1024, {0, 0, 1280, 1024}, 0.8f},       // stretched
        {900, 700, true, 800, 600, {0, 60, 800, 540}, 0.6f},
    };
    auto graphics = start();
    for (const Case& c : cases) {
        graphics->bAllowLetterbox = c.allowLetterbox;
        graphics->calcClosestMatchParameters(true, c.width, c.height);
        EXPECT_TRUE(graphics->bFullScreen);
        EXPECT_EQ(graphics->videoModeWidth, c.modeWidth);
        EXPECT_EQ(graphics->videoModeHeight, c.modeHeight);
        EXPECT_EQ(graphics->backBufferWidth, c.modeWidth);
        EXPECT_EQ(graphics->backBufferHeight, c.modeHeight);
        EXPECT_EQ(pictureOf(*graphics), c.picture) << c.width << "x" << c.height;
        EXPECT_EQ(graphics->pictureWidth, c.picture.right - c.picture.left);
        EXPECT_EQ(graphics->pictureHeight, c.picture.bottom - c.picture.top);
        EXPECT_FLOAT_EQ(graphics->pictureAspect, c.pictureAspect);
    }
}

TEST_F(KivGraphicsTest, ChoiceLogsItsReasoning)
{
    auto graphics = start();
    markLog();
    // The window ratio 1280/1024 = 1.25 is compared with the design's 800/480 = 1.666667. Being
    // too far apart, they give letterboxing. Windowed, the height follows the width, so the two
    // ratios match and no bars are needed.
    graphics->calcClosestMatchParameters(true, 1280, 1024);
    EXPECT_EQ(logged("KivGraphics::calcClosestMatchParameters"),
              (std::vector<std::string>{
                  "Requested mode 1280x1024, fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                  "Checking for video format D3DFMT_X8R8G8B8.",
                  "Found.",
                  "Best mode found 1280x1024 (window 1280x1024), fullscreen D3DFMT_X8R8G8B8 (32bpp).",
                  "Window aspect ratio = 1.250000, fov aspect ratio = 1.666667",
                  "bCloseEnough=0",
                  "Letterboxing.",
                  "Viewport 1280x768 (0,128)-(1280,896)",
              }));

    markLog();
    graphics->calcClosestMatchParameters(false, 1280, 1024);
    EXPECT_EQ(logged("KivGraphics::calcClosestMatchParameters"),
              (std::vector<std::string>{
                  "Requested mode 1280x1024, windowed D3DFMT_X8R8G8B8 (32bpp).",
                  "Checking for video format D3DFMT_X8R8G8B8.",
                  "Found.",
                  "Running windowed, forcing desktop video mode D3DFMT_X8R8G8B8.",
                  "Limiting resolution to 1900x1000, available space (0,0)-(1920,1040).",
                  "Best mode found 1280x1024 (window 1280x768), windowed D3DFMT_X8R8G8B8 (32bpp).",
                  "Window aspect ratio = 1.666667, fov aspect ratio = 1.666667",
                  "bCloseEnough=1",
                  "Viewport 1280x768 (0,0)-(1280,768)",
              }));
}

TEST_F(KivGraphicsTest, WithoutACandidateFormatItRunsWindowed)
{
    // Neither mode uses a format from the searched list, and the desktop is R8G8B8, which counts 0
    // bits. So the graphics fall back to a window, centred at ((1920 - 1666) / 2, (1040 - 1000) /
    // 2) = (127, 20).
    window.modes = {mode(1280, 1024, PixelLayout::R8G8B8), mode(1024, 768, PixelLayout::A1R5G5B5)};
    window.desktop = mode(1920, 1080, PixelLayout::R8G8B8);
    auto graphics = start();
    EXPECT_FALSE(graphics->bFullScreen);
    EXPECT_EQ(graphics->bestFormat, PixelFormat::R8G8B8);
    EXPECT_EQ(graphics->backBufferBits, 0);
    const std::vector<std::string> lines = logged("KivGraphics::calcClosestMatchParameters");
    // Skips the leading "Requested mode" line and keeps the six search lines.
    const std::vector<std::string> search(lines.begin() + 1, lines.begin() + 7);
    EXPECT_EQ(search, (std::vector<std::string>{
                          "Checking for video format D3DFMT_X8R8G8B8.", "Checking for video format D3DFMT_X8R8G8B8.",
                          "Checking for video format D3DFMT_A8R8G8B8.", "Checking for video format D3DFMT_R5G6B5.",
                          "Checking for video format D3DFMT_X1R5G5B5.", "No suitable format found, trying windowed."}));
    EXPECT_EQ(logged("KivGraphics::D3DFORMAT2bits").front(), "Unhandled pixel format: D3DFMT_R8G8B8");
    // The desktop's width does not fit the work area: 1900x1140 becomes 1666x1000.
    EXPECT_EQ(window.calls.back(), "setWindowed 127,20 1666x1000");
}

TEST_F(KivGraphicsTest, UnusableStoredSizesFallBackInsteadOfFailing)
{
    auto graphics = start();
    markLog();
    // No mode fits inside 640x400, so the smallest listed mode, 800x600, is used rather than
    // failing.
    graphics->calcClosestMatchParameters(true, 640, 400);
    EXPECT_TRUE(graphics->bFullScreen);
    EXPECT_EQ(graphics->backBufferWidth, 800);
    EXPECT_EQ(graphics->backBufferHeight, 600);
    EXPECT_EQ(graphics->videoModeWidth, 800);

    // A width of 0 cannot be used, so the stored 800 is kept and the height follows it: 800 * 0.6
    // = 480.
    graphics->calcClosestMatchParameters(false, 0, 0);
    EXPECT_EQ(graphics->videoModeWidth, 800);
    EXPECT_EQ(graphics->backBufferWidth, 800);
    EXPECT_EQ(graphics->backBufferHeight, 480);

    // A work area smaller than the window frame still gives a picture.
    graphics->workArea = WorkArea{0, 0, 10, 10};
    graphics->bFullScreen = false;
    graphics->videoModeWidth = 801;
    graphics->restorePresentation(true);
    EXPECT_GE(graphics->pictureWidth, 2);
    EXPECT_GE(graphics->pictureHeight, 2);
    EXPECT_TRUE(std::isfinite(graphics->pictureAspect));
    EXPECT_TRUE(std::isfinite(graphics->pixelScale.x) && std::isfinite(graphics->pixelScale.y));

    const std::vector<std::string> lines = logged("KivGraphics::calcClosestMatchParameters");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No mode fits 640x400, using the smallest, 800x600."),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Window width 0 is unusable, using 800."), lines.end());
}

TEST_F(KivGraphicsTest, PixelScaleFollowsThePictureWidth)
{
    struct Case {
        int windowWidth;
        int pictureWidth, pictureHeight;
        Vec3 scale;
    };
    // Heights follow the width at 0.6, for example 1024 gives 614. At 1024 the scale is design
    // over picture: 800/1024 = 0.78125 and 480/614. At 640 it is half of 800/640. At 1200 and 1600
    // it is 1 on every axis.
    const Case cases[] = {
        {640, 640, 384, {0.625f, 0.625f, 0.5f}},             // small pictures halve the scale
        {1024, 1024, 614, {0.78125f, 480.0f / 614.0f, 1.0f}},
        {1200, 1200, 720, {1.0f, 1.0f, 1.0f}},
        {1600, 1600, 960, {1.0f, 1.0f, 1.0f}},
    };
    auto graphics = start();
    for (const Case& c : cases) {
        graphics->bFullScreen = false;
        graphics->videoModeWidth = c.windowWidth;
        graphics->restorePresentation(true);
        EXPECT_EQ(graphics->pictureWidth, c.pictureWidth);
        EXPECT_EQ(graphics->pictureHeight, c.pictureHeight);
        EXPECT_FLOAT_EQ(graphics->pixelScale.x, c.scale.x) << c.windowWidth;
        EXPECT_FLOAT_EQ(graphics->pixelScale.y, c.scale.y) << c.windowWidth;
        EXPECT_FLOAT_EQ(graphics->pixelScale.z, c.scale.z) << c.windowWidth;
    }
}

TEST_F(KivGraphicsTest, WindowToVirtualMapsThePictureOntoTheDesignScreen)
{
    struct Case {
        int modeWidth, modeHeight;
        float x, y;
        float designX, designY;
    };
    // The design screen is 800x480 with y growing upward, and points in the bars are held at its
    // edges. Centre case: x = 640/1280 * 800 = 400; y = (896 - 512)/768 * 480 = 240. In the
    // pillarbox the picture starts at x = 381, so x = 100 gives 0. z is passed through unchanged.
    const Case cases[] = {
        {1280, 1024, 640, 512, 400, 240},  // centre of a letterboxed picture
        {1280, 1024, 0, 896, 0, 0},        // bottom-left corner
        {1280, 1024, 1280, 128, 800, 480}, // top-right corner: y grows up
        {1280, 1024, 320, 10, 200, 480},   // in the top bar
        {2560, 1080, 100, 540, 0, 240},    // in the left bar
        {2560, 1080, 2500, 1080, 800, 0},  // in the right bar, bottom edge
    };
    auto graphics = start();
    for (const Case& c : cases) {
        graphics->calcClosestMatchParameters(true, c.modeWidth, c.modeHeight);
        Vec3 point;
        graphics->windowToVirtual(point, c.x, c.y, 7.0f);
        EXPECT_FLOAT_EQ(point.x, c.designX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(point.y, c.designY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(point.z, 7.0f);
    }
}

TEST_F(KivGraphicsTest, RestorePresentationPlacesTheWindowAndTellsLiveObjects)
{
    // A 1920x1040 area starting at (100, 50). A 1280x768 window is centred at (100 + 320, 50 +
    // 136) = (420, 186).
    window.area = WorkArea{100, 50, 2020, 1090};
    configuration.setBool(std::u16string(KivGraphics::kConfigSection), u"bFullScreen", false);
    configuration.setInt(std::u16string(KivGraphics::kConfigSection), u"videoModeWidth", 1280);
    auto graphics = start();
    // Centred in the work area, which starts at (100, 50).
    EXPECT_EQ(window.calls, (std::vector<std::string>{"setWindowed 420,186 1280x768"}));
    EXPECT_EQ(device.backBufferWidth, 1280);
    EXPECT_EQ(device.backBufferHeight, 768);

    PresentationWatcher watcher;
    markLog();
    // These fields only reach the window and the device through restorePresentation.
    graphics->bFullScreen = true;
    graphics->videoModeWidth = 1920;
    graphics->videoModeHeight = 1080;
    graphics->restorePresentation(true);
    EXPECT_EQ(window.calls.back(), "setFullScreen 1920x1080");
    EXPECT_EQ(device.backBufferWidth, 1920);
    EXPECT_EQ(device.backBufferHeight, 1080);
    EXPECT_EQ(watcher.changes, 1);
    // Read after the watcher exists, so the expected count includes everything alive at the moment
    // of notifying.
    const int live = LiveObjectNode::liveObjects().countChildren();
    EXPECT_EQ(logged("KivGraphics::restorePresentation"),
              (std::vector<std::string>{"Notifying " + std::to_string(live) + " objects."}));

    // Leaving the game leaves full screen, for a window as wide as fits.
    graphics.reset();
    EXPECT_EQ(window.calls.back(), "setWindowed 227,70 1666x1000");
    EXPECT_EQ(watcher.changes, 2);
}

TEST_F(KivGraphicsTest, OnlyPresentationChangesRequestARestart)
{
    struct Case {
        const char* what;
        int width, height;
        bool fullScreen, allowLetterbox, bilinear, vsync;
        bool restart;
    };
    // The device starts full screen at 1920x1080, letterbox allowed, linear filter, no vsync.
    const Case cases[] = {
        {"filter only", -1, -1, true, true, false, false, false},
        {"same size given", 1920, 1080, true, true, true, false, false},
        {"width", 1280, -1, true, true, true, false, true},
        {"height", -1, 1024, true, true, true, false, true},
        {"windowed", -1, -1, false, true, true, false, true},
        {"letterbox", -1, -1, true, false, true, false, true},
        {"vsync", -1, -1, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        auto graphics = start();
        markLog();
        graphics->changePresentationParameters(c.width, c.height, c.fullScreen, c.allowLetterbox, c.bilinear,
                                               c.vsync);
        // A restart is requested only when size, full screen, letterboxing or vsync differ. The
        // filter alone, or the same size given explicitly, applies without one.
        EXPECT_EQ(graphics->bResetRequested, c.restart) << c.what;
        EXPECT_EQ(graphics->bBilinearFilter, c.bilinear) << c.what;
        EXPECT_EQ(graphics->bFullScreen, c.fullScreen) << c.what;
        EXPECT_EQ(graphics->videoModeWidth, c.width < 0 ? 1920 : c.width) << c.what;
        EXPECT_EQ(graphics->videoModeHeight, c.height < 0 ? 1080 : c.height) << c.what;
        const std::vector<std::string> lines = logged("KivGraphics::changePresentationParameters");
        EXPECT_EQ(lines, c.restart ? std::vector<std::string>{"Restarting to apply configuration."}
                                   : std::vector<std::string>{})
            << c.what;
        if (!c.restart) {
            EXPECT_EQ(device.bBilinearFilter, c.bilinear) << c.what;  // applied at once
        }
    }
}

TEST_F(KivGraphicsTest, VerticalSyncReachesTheDeviceAtEveryPresentationChange)
{
    configuration.setBool(std::u16string(KivGraphics::kConfigSection), u"bUseVSync", true);
    auto graphics = start();
    EXPECT_EQ(device.swapInterval, 1) << "full screen with vsync from the start";

    struct Step {
        const char* what;
        bool fullScreen, vsync;
        int interval;
    };
    const Step steps[] = {
        {"vsync off", true, false, 0},
        {"vsync on again", true, true, 1},
        {"a window never waits", false, true, 0},
        {"back to full screen", true, true, 1},
    };
    // Each step requests a restart, which the test clears itself before restoring. Its calls are
    // cleared too, so exactly one setSwapInterval is expected. A window always gets interval 0,
    // whatever the vsync setting.
    for (const Step& step : steps) {
        graphics->changePresentationParameters(-1, -1, step.fullScreen, true, true, step.vsync);
        ASSERT_TRUE(graphics->bResetRequested) << step.what;
        graphics->bResetRequested = false;
        device.calls.clear();
        graphics->restorePresentation(true);
        EXPECT_EQ(device.swapInterval, step.interval) << step.what;
        EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(),
                             "setSwapInterval " + std::to_string(step.interval)),
                  1)
            << step.what;
    }

    graphics.reset();
    // Leaving for the desktop always ends with interval 0, even though vsync is still on.
    EXPECT_EQ(device.swapInterval, 0) << "leaving full screen for the desktop";
}

TEST_F(KivGraphicsTest, AFatalReportShowsTheSystemCursorBeforeItsBox)
{
    auto graphics = start();
    window.calls.clear();
    // The system cursor is shown before the box, and the box is titled "Error" with the given text
    // as its body.
    graphics->showFatalReport(u"Error: Could not find resource 'logo'.");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"showCursor 1",
                                                      "messageBox Error: Error: Could not find resource 'logo'."}));
}

TEST_F(KivGraphicsTest, GlobalRenderStateSetsBlendingMaskAndFilter)
{
    auto graphics = start();
    graphics->bBilinearFilter = false;
    markLog();
    device.calls.clear();
    graphics->setGlobalRenderState();
    // Applied in this order: blending, mask mode, then filter.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"setAlphaBlend on", "setMaskMode off", "setBilinearFilter off"}));
    EXPECT_EQ(logged("KivGraphics::setGlobalRenderState"),
              (std::vector<std::string>{
                  "Render state: blending on, point filtering, mask mode off (the device has no validation step)."}));

    graphics->bMaskMode = true;
    graphics->bBilinearFilter = true;
    // Whatever texture factor the device holds, mask mode resets it to opaque white.
    device.textureFactor = 0x80102030;
    graphics->setGlobalRenderState();
    EXPECT_TRUE(device.bMaskMode);
    EXPECT_TRUE(device.bBilinearFilter);
    EXPECT_EQ(device.textureFactor, 0xFFFFFFFFu);
}

TEST_F(KivGraphicsTest, ClearFillsTheBarsAndLimitsDrawingToThePicture)
{
    struct Case {
        bool debugLocked;
        uint32_t barColour;
    };
    // Bars are red when unlocked and black when debug-locked.
    for (const Case& c : {Case{false, 0xFFFF0000u}, Case{true, 0xFF000000u}}) {
        engine.bDebugLocked = c.debugLocked;
        auto graphics = start();
        graphics->calcClosestMatchParameters(true, 1280, 1024);
        // The recording buffer is then resized to the full mode, so that bar rows exist to sample.
        graphics->restorePresentation(false);
        device.resizeBackBuffer(1280, 1024);
        device.calls.clear();
        graphics->clear();
        EXPECT_EQ(device.viewport.x, 0);
        EXPECT_EQ(device.viewport.y, 128);
        EXPECT_EQ(device.viewport.width, 1280);
        EXPECT_EQ(device.viewport.height, 768);
        // The scene covers the picture; the bars keep the clear colour.
        device.clear(0xFF00FF00u);
        EXPECT_EQ(device.pixel(640, 127), c.barColour);
        EXPECT_EQ(device.pixel(640, 128), 0xFF00FF00u);
        EXPECT_EQ(device.pixel(640, 895), 0xFF00FF00u);
        EXPECT_EQ(device.pixel(0, 896), c.barColour);
        EXPECT_EQ(device.pixel(1279, 1023), c.barColour);
    }
}

TEST_F(KivGraphicsTest, FlipPresents)
{
    auto graphics = start();
    device.calls.clear();
    graphics->flip();
    // flip presents and issues no other device call.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"present"}));
}

namespace {

// Draws its coverage straight into the recording device's back buffer, as
// sprites would in the mask pass.
class MaskPainter : public KivBase {
public:
    MaskPainter(RecordingGraphicsBackend& device, KivGraphics& graphics) : device(device), graphics(graphics) {}
    // Coverage is written in the red channel: 0x80 is half, 0xFF is full and 0x64 is 100. Pixels
    // left as the black background count as no coverage.
    void render() override
    {
        // Records whether the mask pass had mask mode on in both the graphics and the device, with
        // an opaque white texture factor.
        bMaskModeSeen = graphics.bMaskMode && device.bMaskMode && device.textureFactor == 0xFFFFFFFFu;
        backgroundSeen = device.pixel(0, 0);
        device.pixel(5, 5) = 0xFF800000u;   // half covered
        device.pixel(6, 5) = 0xFFFFFFFFu;   // fully covered
        device.pixel(8, 5) = 0xFF640000u;   // coverage 100
    }
    RecordingGraphicsBackend& device;
    KivGraphics& graphics;
    bool bMaskModeSeen = false;
    uint32_t backgroundSeen = 0;
};

// Skips the 18-byte header. Rows are stored bottom-up, so y maps to row height - 1 - y: for (5,5)
// at 320x192, offset = 18 + (186 * 320 + 5) * 4 = 238118. The four stored bytes are joined lowest
// first into one 32-bit value.
uint32_t tgaPixel(const std::string& bytes, int width, int height, int x, int y)
{
    size_t offset = 18 + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    return uint32_t(uint8_t(bytes[offset])) | uint32_t(uint8_t(bytes[offset + 1])) << 8 |
           uint32_t(uint8_t(bytes[offset + 2])) << 16 | uint32_t(uint8_t(bytes[offset + 3])) << 24;
}

}  // namespace

TEST_F(KivGraphicsTest, TgaScreenshotTakesItsAlphaFromACoverageMask)
{
    configuration.setBool(std::u16string(KivGraphics::kConfigSection), u"bFullScreen", false);
    configuration.setInt(std::u16string(KivGraphics::kConfigSection), u"videoModeWidth", 320);
    auto graphics = start();
    // Windowed at 320 gives 320 * 0.6 = 192 rows.
    ASSERT_EQ(graphics->backBufferWidth, 320);
    ASSERT_EQ(graphics->backBufferHeight, 192);
    graphics->clear();
    device.pixel(5, 5) = 0xFF402000u;  // (64, 32, 0) blended over black at half coverage
    device.pixel(6, 5) = 0xFFC86432u;
    device.pixel(7, 5) = 0xFF112233u;
    device.pixel(8, 5) = 0xFFC8C8C8u;
    MaskPainter painter(device, *graphics);
    const std::filesystem::path path = dataHome.path() / "shot.tga";
    // Each colour channel is divided by its coverage. For (5,5): 64 * 255 / 128 gives 127 and 32 *
    // 255 / 128 gives 63. For (8,5): 200 * 255 / 100 = 510, held at 255.
    graphics->saveScreenshot(&painter, path.u16string());

    EXPECT_TRUE(painter.bMaskModeSeen);
    EXPECT_EQ(painter.backgroundSeen, 0xFF000000u);
    // The mask pass is undone afterwards, in both the graphics and the device.
    EXPECT_FALSE(graphics->bMaskMode);
    EXPECT_FALSE(device.bMaskMode);

    const std::string bytes = readFileBytes(path);
    // The header is followed by 4 bytes per pixel, with nothing compressed or padded.
    ASSERT_EQ(bytes.size(), 18u + 320u * 192u * 4u);
    EXPECT_EQ(bytes[2], 2);                                            // uncompressed true colour
    EXPECT_EQ(uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8, 320);
    EXPECT_EQ(uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8, 192);
    EXPECT_EQ(bytes[16], 32);
    EXPECT_EQ(tgaPixel(bytes, 320, 192, 5, 5), 0x807F3F00u);  // 64 and 32 divided by 128/255
    EXPECT_EQ(tgaPixel(bytes, 320, 192, 6, 5), 0xFFC86432u);  // full coverage keeps its colour
    EXPECT_EQ(tgaPixel(bytes, 320, 192, 7, 5), 0x00112233u);  // no coverage keeps it too
    EXPECT_EQ(tgaPixel(bytes, 320, 192, 8, 5), 0x64FFFFFFu);  // 200 * 2.55 is held at 255
}

TEST_F(KivGraphicsTest, ScreenshotFormatFollowsTheExtensionInThePath)
{
    struct Case {
        const char* name;
        std::string start;  // the first bytes of the file, or empty for no file
        bool maskPass;
    };
    // The bytes checked are the usual starts of BMP ("BM"), JPEG (0xFF 0xD8) and uncompressed TGA
    // (image type 2). Only the TGA case runs the mask pass. A .png name writes no file and logs
    // nothing. A folder in the way logs a write error.
    const Case cases[] = {
        {"shot.bmp", "BM", false},
        {"crash.jpg", "\xFF\xD8", false},
        {"odd.tga.bmp", std::string("\0\0\x02", 3), true},
        {"shot.png", "", false},
        {"taken/shot.bmp", "", false},  // a folder stands at the name
    };
    // Makes the path for the last case a directory, so writing there must fail.
    std::filesystem::create_directories(dataHome.path() / "taken" / "shot.bmp");
    configuration.setBool(std::u16string(KivGraphics::kConfigSection), u"bFullScreen", false);
    configuration.setInt(std::u16string(KivGraphics::kConfigSection), u"videoModeWidth", 320);
    auto graphics = start();
    for (const Case& c : cases) {
        device.calls.clear();
        const std::filesystem::path path = dataHome.path() / c.name;
        markLog();
        graphics->saveScreenshot(nullptr, path.u16string());
        const bool bFolder = std::filesystem::is_directory(path);
        EXPECT_EQ(logged("KivGraphics::saveScreenshot"),
                  bFolder ? std::vector<std::string>{"Could not write the screenshot '" + path.string() + "'."}
                          : std::vector<std::string>{})
            << c.name;
        // Every format, and even a failed write, starts by reading the back buffer.
        EXPECT_EQ(device.calls.front(), "readBackBuffer") << c.name;
        const bool masked = std::find(device.calls.begin(), device.calls.end(), "setMaskMode on") != device.calls.end();
        EXPECT_EQ(masked, c.maskPass) << c.name;
        if (c.start.empty()) {
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << c.name;
        } else {
            EXPECT_TRUE(readFileBytes(path).starts_with(c.start)) << c.name;
        }
    }
}

TEST(PixelFormatTest, NamesAndBitsOfTheDeviceFormats)
{
    struct Case {
        PixelFormat format;
        const char* name;
        int bits;
    };
    // 32-bit and 16-bit layouts report their bits. Other formats, including R8G8B8, report 0. A
    // value outside the named ones is shown as "unknown(N)".
    const Case cases[] = {
        {PixelFormat::X8R8G8B8, "D3DFMT_X8R8G8B8", 32}, {PixelFormat::A8R8G8B8, "D3DFMT_A8R8G8B8", 32},
        {PixelFormat::A2B10G10R10, "D3DFMT_A2B10G10R10", 32}, {PixelFormat::R5G6B5, "D3DFMT_R5G6B5", 16},
        {PixelFormat::X1R5G5B5, "D3DFMT_X1R5G5B5", 16}, {PixelFormat::A8R3G3B2, "D3DFMT_A8R3G3B2", 16},
        {PixelFormat::X4R4G4B4, "D3DFMT_X4R4G4B4", 16}, {PixelFormat::R8G8B8, "D3DFMT_R8G8B8", 0},
        {PixelFormat::R3G3B2, "D3DFMT_R3G3B2", 0},      {PixelFormat::A8, "D3DFMT_A8", 0},
        {PixelFormat::DXT5, "D3DFMT_DXT5", 0},          {PixelFormat::D24S8, "D3DFMT_D24S8", 0},
        {PixelFormat::Unknown, "D3DFMT_UNKNOWN", 0},    {PixelFormat(33), "unknown(33)", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wideToUtf8(formatName(c.format)), c.name);
        EXPECT_EQ(formatBits(c.format), c.bits) << c.name;
    }
}
