#pragma once
// The graphics device of the engine: its configuration, the display modes it
// offers, the presentation it chooses (full-screen mode or window size, and
// the picture rectangle that keeps the 800 x 480 design screen in shape with
// letterbox or pillarbox bars), the fixed render state, the frame's clear and
// flip, and screenshots.
//
// Drawing code reaches it through KivGraphics::active(); the engine builds it
// after input and before audio, on the engine's window and drawing device.

#include "core/ActiveInstance.h"
#include "core/ErrorManager.h"
#include "core/KivBase.h"
#include "core/RuntimeClass.h"
#include "media/PixelFormat.h"
#include "media/Vec3.h"
#include "platform/GraphicsBackend.h"
#include "platform/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class MemoryImageFile;
class MemoryIniFile;

// The picture rectangle in back-buffer pixels; bottom comes before right.
struct PictureRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// The display's own mode when the game started.
struct DesktopMode {
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = PixelFormat::Unknown;
};

// What the device is asked to present: the back buffer and how it reaches
// the display.
struct PresentParameters {
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    int32_t backBufferCount = 1;
    bool bWindowed = true;
    // Full-screen presents wait for the vertical retrace.
    bool bWaitForRetrace = false;
};

class KivGraphics : public RuntimeObject, public ActiveInstance<KivGraphics>, public FatalErrorDisplay {
public:
    KIV_DECLARE_CLASS()

    // The section of the user configuration that holds the device's keys.
    static constexpr std::u16string_view kConfigSection = u"KivGraphics";

    // Reads the configuration (writing the defaults of missing keys), lists
    // the display modes, chooses the presentation and applies it.
    KivGraphics(MemoryIniFile& configuration, Window& window, GraphicsBackend& device);
    // Leaves full screen, so the desktop is back in its own mode.
    ~KivGraphics() override;

    KivGraphics(const KivGraphics&) = delete;
    KivGraphics& operator=(const KivGraphics&) = delete;

    // The fatal error's last picture and message box, once the device is started.
    void keepLastPicture() override;
    void showFatalReport(const std::u16string& report) override;

    virtual void onKIVmodeChange(int oldMode, int newMode);

    // Stores the settings the player can change, with the values in force.
    void saveConfig();

    // Adds a mode to the sorted list unless one of that size is there.
    void addVideoMode(int32_t width, int32_t height);

    // A point in window pixels as a point of the design screen; points in
    // the bars land on the picture's nearest edge. The design's y grows up.
    void windowToVirtual(Vec3& result, float x, float y, float z) const;
    // The way back: a design point as a window point, points off the design
    // screen moved onto its nearest edge first.
    Vec3 virtualToWindow(const Vec3& point) const;

    // Bits per pixel of a back-buffer format; other formats are logged and count 0.
    static int D3DFORMAT2bits(PixelFormat format);
    // The active device's design size; 800 x 480 where nothing draws (the
    // server of a simulated game, tools, tests).
    static int32_t activeDesignWidth();
    static int32_t activeDesignHeight();

    // Logs what the drawing device says it is.
    void dumpAdapterInfo();

    // Chooses format, mode, window size and picture rectangle for a request.
    void calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height);
    // Chooses again for the stored request and describes the result.
    void fillPresentParameters(PresentParameters& parameters);
    // Applies the presentation: with reset it is chosen again and every live
    // object is told; without, the one chosen at construction is kept.
    void restorePresentation(bool reset);
    // Full screen in the chosen mode, or a window centred in the work area.
    void applyWindowStyle();
    // New display settings from the options screen. A negative size keeps the
    // stored one. Anything but the filter needs a restart of the presentation.
    void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                      bool bilinearFilter, bool vsync);

    // The fixed drawing state: blending on, the mask mode, the texture filter.
    void setGlobalRenderState();
    // Clears the whole back buffer, then limits drawing to the picture.
    void clear();
    void flip();
    // A copy of the back buffer; blank where it could not be read.
    std::unique_ptr<MemoryImageFile> grabBackBuffer();
    // Writes the picture to path as TGA (with a coverage alpha made by
    // rendering root again as a mask), BMP or JPEG, by the extension the path
    // contains. root may be null.
    // A screenshot that cannot be written is logged; the old file stays.
    void saveScreenshot(KivBase* root, const std::u16string& path);
    // The window the device draws in.
    Window& getWindow() const { return window; }

    Vec3 pixelScale;
    Vec3 texelAlignment{0.5f, -0.5f, 0.0f};
    bool bFullScreen = true;
    bool bBilinearFilter = true;
    bool bUseVSync = false;
    bool bEnableFontCache = true;
    bool bUseHardwareTL = true;
    bool bSimulate256x256TextureHW = true;
    int32_t designWidth = 800;
    int32_t designHeight = 480;
    int32_t videoModeWidth = -1;
    int32_t videoModeHeight = -1;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t backBufferBits = 0;
    float designAspect = float(designHeight) / float(designWidth);
    float pictureAspect = 0.0f;
    bool bMaskMode = false;
    // Set once the device is fully built: a fatal error raised while it is
    // being built must not use it.
    bool bStarted = false;
    bool bTextShadows = false;
    // The VideoMode records, sorted by width, then height.
    KivBase videoModes;
    PictureRect pictureRect;
    GraphicsBackend& device;
    bool bAllowLetterbox = true;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    DesktopMode desktopMode;
    WorkArea workArea;
    PixelFormat bestFormat = PixelFormat::Unknown;
    // Set when new settings need the presentation restarted; the frame loop
    // restarts it at a safe point of the frame and clears this.
    bool bResetRequested = false;

private:
    struct WindowSize {
        int32_t width;
        int32_t height;
    };

    void readConfig();
    void listVideoModes();
    void readDesktop();
    bool findBackBufferFormat();
    WindowSize windowedSize(int32_t requestedWidth);
    const class VideoMode* bestFittingMode(int32_t width, int32_t height) const;
    void choosePictureRect(int32_t width, int32_t height);
    void logPresentParameters(const PresentParameters& parameters);
    bool waitsForRetrace() const;
    void updatePixelScale();
    void notifyLiveObjects();
    void applyCoverageMask(MemoryImageFile& image, const MemoryImageFile& mask);
    bool isDebugLocked() const;

    int32_t configInt(std::u16string_view key, int32_t defaultValue);
    double configDouble(std::u16string_view key, double defaultValue);
    bool configBool(std::u16string_view key, bool defaultValue);

    MemoryIniFile& configuration;
    Window& window;
};
