/*
 * Sets up and maintains how the game's fixed 800x480 design is shown: it reads and defaults the
 * graphics settings, lists the display modes, then picks full-screen or windowed presentation, a
 * back-buffer format and size, and a picture rectangle with bars when the shape differs too much.
 * calcClosestMatchParameters feeds fillPresentParameters, and restorePresentation applies the
 * result to the window and device and tells every live object. changePresentationParameters only
 * stores new settings and raises bResetRequested when a restart is needed. Point conversions
 * between window and design space, frame clearing and presenting, and screenshots all read the
 * back-buffer size and pictureRect that the choice leaves behind.
 */
#include "media/KivGraphics.h"

#include "core/ErrorManager.h"
#include "core/KivCore.h"
#include "core/LiveObjectNode.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "media/MemoryImageFile.h"
#include "media/VideoMode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(KivGraphics, KivGraphics)

namespace {

// Log lines written by helpers appear under the operation the reader knows.
constexpr std::u16string_view kConstructorName = u"KivGraphics::KivGraphics";
constexpr std::u16string_view kChoiceName = u"KivGraphics::calcClosestMatchParameters";
constexpr std::u16string_view kRestoreName = u"KivGraphics::restorePresentation";

template <class... Args>
void logAs(std::u16string_view function, std::u16string_view format, const Args&... args)
{
    Logger::logFrom(function, formatString(format, args...));
}

// Back-buffer formats in the order of preference; the first is tried twice,
// as it always has been.
constexpr PixelFormat kCandidateFormats[] = {
    PixelFormat::X8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5,
    PixelFormat::X1R5G5B5,
};

// The windowed client area keeps this much of the work area free for the
// window's frame and caption.
constexpr int32_t kWorkAreaMarginWidth = 20;
constexpr int32_t kWorkAreaMarginHeight = 40;

// Width-to-height ratios closer than this to the design's need no bars.
constexpr float kCloseEnoughRatio = 0.2f;

// No side of the window or the picture gets smaller than this, so that no
// ratio of sizes ever divides by zero.
constexpr int32_t kSmallestSide = 2;

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

constexpr int kScreenshotJpegQuality = 60;

// Sizes are kept even: an odd size loses its last pixel.
int32_t evenSize(int32_t size)
{
    // Clearing the low bit rounds down to even, and the floor of kSmallestSide also catches zero
    // and negatives: 601 gives 600, 1 gives 2, -5 gives 2.
    return std::max(size & ~1, kSmallestSide);
}

const char16_t* presentationName(bool fullScreen)
{
    return fullScreen ? u"fullscreen" : u"windowed";
}

// Where value lies from `from` to `to`, clamped to [0, 1].
float fractionAlong(float value, float from, float to)
{
    // A span of zero length yields 0 instead of dividing by zero.
    if (to == from)
        return 0.0f;
    return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

// The order matters: readConfig sets the design size before designAspect uses it, readDesktop runs
// before a missing stored size falls back to the desktop's, and the work area must be known before
// fillPresentParameters sizes a window.
KivGraphics::KivGraphics(MemoryIniFile& configuration, Window& window, GraphicsBackend& device)
    : device(device), configuration(configuration), window(window)
{
    KIV_LOG(u"Starting...");
    readConfig();
    designAspect = float(designHeight) / float(designWidth);
    dumpAdapterInfo();
    listVideoModes();
    readDesktop();
    if (videoModeWidth < 0)
        videoModeWidth = desktopMode.width;
    if (videoModeHeight < 0)
        videoModeHeight = desktopMode.height;
    workArea = window.workArea();
    // An empty or inverted work area is replaced by the whole desktop, so windowedSize always has
    // a real area to fit into.
    if (workArea.right <= workArea.left || workArea.bottom <= workArea.top)
        workArea = WorkArea{0, 0, desktopMode.width, desktopMode.height};
    PresentParameters parameters;
    fillPresentParameters(parameters);
    logPresentParameters(parameters);
    // No reset here, because fillPresentParameters has just run and there are no
    // presentation-dependent objects to notify yet.
    restorePresentation(false);
    // Set only once everything is applied; the destructor clears it again.
    bStarted = true;
    KIV_LOG(u"Started.");
}

KivGraphics::~KivGraphics()
{
    // A fatal error from here on is no longer shown on this device.
    bStarted = false;
    // The desktop gets its own mode back before the game's window goes.
    if (bFullScreen) {
        // Clearing the flag first makes restorePresentation choose windowed parameters, which puts
        // the window back on the desktop's mode.
        bFullScreen = false;
        restorePresentation(true);
    }
}

void KivGraphics::keepLastPicture()
{
    // The crash picture is taken while the back buffer still holds the last frame and before
    // leaving full screen.
    saveScreenshot(nullptr, ErrorManager::getCrashScreenshotPath());
    if (bFullScreen) {
        bFullScreen = false;
        restorePresentation(true);
    }
}

void KivGraphics::showFatalReport(const std::u16string& report)
{
    // The game draws its own pointer; the player needs the system's to close the box.
    window.showCursor(true);
    window.showMessageBox("Error", wideToUtf8(report));
}

void KivGraphics::onKIVmodeChange(int oldMode, int newMode)
{
    (void)oldMode, (void)newMode;
}

// --- configuration -----------------------------------------------------------

void KivGraphics::readConfig()
{
    designWidth = 800;
    designHeight = 480;
    // A stored -1 means no choice yet: the constructor then uses the desktop's width or height.
    videoModeWidth = configInt(u"videoModeWidth", -1);
    videoModeHeight = configInt(u"videoModeHeight", -1);
    texelAlignment.x = float(configDouble(u"texelAlignment.x", 0.5));
    texelAlignment.y = float(configDouble(u"texelAlignment.y", -0.5));
    texelAlignment.z = float(configDouble(u"texelAlignment.z", 0.0));
    bFullScreen = configBool(u"bFullScreen", true);
    bBilinearFilter = configBool(u"bBilinearFilter", true);
    bUseHardwareTL = configBool(u"bUseHardwareTL", true);
    bUseVSync = configBool(u"bUseVSync", false);
    bEnableFontCache = configBool(u"bEnableFontCache", true);
    bSimulate256x256TextureHW = configBool(u"bSimulate256x256TextureHW", true);
    bAllowLetterbox = configBool(u"bAllowLetterbox", true);
}

// Only the keys the player's settings can change are written back; the rest stay as readConfig
// stored or defaulted them.
void KivGraphics::saveConfig()
{
    const std::u16string section(kConfigSection);
    configuration.setInt(section, u"videoModeWidth", videoModeWidth);
    configuration.setInt(section, u"videoModeHeight", videoModeHeight);
    configuration.setBool(section, u"bFullScreen", bFullScreen);
    configuration.setBool(section, u"bBilinearFilter", bBilinearFilter);
    configuration.setBool(section, u"bUseVSync", bUseVSync);
    configuration.setBool(section, u"bAllowLetterbox", bAllowLetterbox);
    configuration.setDouble(section, u"texelAlignment.x", texelAlignment.x);
    configuration.setDouble(section, u"texelAlignment.y", texelAlignment.y);
    configuration.setDouble(section, u"texelAlignment.z", texelAlignment.z);
}

int32_t KivGraphics::configInt(std::u16string_view key, int32_t defaultValue)
{
    const std::u16string section(kConfigSection), name(key);
    // A missing key first gets its default written, so the file gains every key for editing, and
    // the value returned is always the one read back from the file.
    if (!configuration.hasKey(section, name))
        configuration.setInt(section, name, defaultValue);
    return configuration.getInt(section, name);
}

double KivGraphics::configDouble(std::u16string_view key, double defaultValue)
{
    const std::u16string section(kConfigSection), name(key);
    if (!configuration.hasKey(section, name))
        configuration.setDouble(section, name, defaultValue);
    return configuration.getDouble(section, name);
}

bool KivGraphics::configBool(std::u16string_view key, bool defaultValue)
{
    const std::u16string section(kConfigSection), name(key);
    if (!configuration.hasKey(section, name))
        configuration.setBool(section, name, defaultValue);
    return configuration.getBool(section, name);
}

// --- what the display offers -------------------------------------------------

void KivGraphics::dumpAdapterInfo()
{
    KIV_LOG(u"Adapter information:");
    for (const std::string& line : device.describe())
        KIV_LOG(u"%s", utf8ToWide(line));
}

void KivGraphics::listVideoModes()
{
    logAs(kConstructorName, u"Supported adapter modes:");
    for (const DisplayMode& mode : window.displayModes()) {
        logAs(kConstructorName, u" %dx%d %s @ %d Hz.", mode.width, mode.height,
              formatName(pixelFormatOf(mode.layout)), mode.refreshRate);
        // The display reports a size once per format and refresh rate, and addVideoMode keeps only
        // one entry per size.
        addVideoMode(mode.width, mode.height);
    }
    // Small windows help to check the layout while the game is developed.
    if (!isDebugLocked()) {
        addVideoMode(320, 240);
        addVideoMode(480, 360);
    }
    logAs(kConstructorName, u"Sorted adapter modes:");
    for (BasicLink* child = videoModes.pFirstChild; child; child = child->pNext)
        logAs(kConstructorName, u" %s", static_cast<VideoMode*>(child)->toString());
}

void KivGraphics::readDesktop()
{
    DisplayMode desktop = window.desktopMode();
    if (desktop.width <= 0 || desktop.height <= 0)
        KIV_ERROR(u"Could not read the desktop's display mode.");
    desktopMode = DesktopMode{desktop.width, desktop.height, pixelFormatOf(desktop.layout)};
    logAs(kConstructorName, u"Desktop resolution is %dx%d %s @ %d Hz.", desktop.width, desktop.height,
          formatName(desktopMode.format), desktop.refreshRate);
}

// Keeps videoModes ordered by VideoMode::isSmallerThan: a size already listed is ignored, and a
// new one goes after the last listed mode that is smaller than it, or at the front when none is.
void KivGraphics::addVideoMode(int32_t width, int32_t height)
{
    VideoMode* lastSmaller = nullptr;
    for (BasicLink* child = videoModes.pFirstChild; child; child = child->pNext) {
        auto* mode = static_cast<VideoMode*>(child);
        if (mode->width == width && mode->height == height)
            return;
        if (mode->isSmallerThan(width, height))
            lastSmaller = mode;
    }
    auto* mode = new VideoMode(width, height);
    if (lastSmaller)
        videoModes.insertChildAfter(mode, lastSmaller);
    else if (videoModes.pFirstChild)
        videoModes.insertChildBefore(mode, videoModes.pFirstChild);
    else
        videoModes.addChild(mode);
}

int KivGraphics::D3DFORMAT2bits(PixelFormat format)
{
    // An unknown format gives 0 bits and a log line instead of failing.
    int bits = formatBits(format);
    if (bits == 0)
        KIV_LOG(u"Unhandled pixel format: %s", formatName(format));
    return bits;
}

void KivGraphics::windowToVirtual(Vec3& result, float x, float y, float z) const
{
    float across = fractionAlong(x, float(pictureRect.left), float(pictureRect.right));
    // The span runs from bottom to top, so a point at the picture's bottom edge maps to design y 0
    // and one at its top edge to designHeight; points outside the picture clamp to its edges.
    float up = fractionAlong(y, float(pictureRect.bottom), float(pictureRect.top));
    result = Vec3{float(designWidth) * across, float(designHeight) * up, z};
}

Vec3 KivGraphics::virtualToWindow(const Vec3& point) const
{
    // The reverse mapping, also clamped: with a picture from x 100 to 900, design x 400 of 800
    // lands at window x 500.
    float across = std::clamp(point.x / float(designWidth), 0.0f, 1.0f);
    float up = std::clamp(point.y / float(designHeight), 0.0f, 1.0f);
    return Vec3{float(pictureRect.left) + float(pictureRect.right - pictureRect.left) * across,
                float(pictureRect.bottom) + float(pictureRect.top - pictureRect.bottom) * up, point.z};
}

// --- choosing the presentation -----------------------------------------------

void KivGraphics::calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height)
{
    logAs(kChoiceName, u"Requested mode %dx%d, %s %s (%dbpp).", width, height, presentationName(fullScreen),
          formatName(PixelFormat::X8R8G8B8), formatBits(PixelFormat::X8R8G8B8));
    // Without any usable format, full screen is not attempted at all.
    if (!findBackBufferFormat()) {
        logAs(kChoiceName, u"No suitable format found, trying windowed.");
        fullScreen = false;
    }
    // Full screen only ever uses a listed display mode, so the requested size is replaced by that
    // mode's size below.
    const VideoMode* mode = fullScreen ? bestFittingMode(width, height) : nullptr;
    if (fullScreen && !mode) {
        logAs(kChoiceName, u"No display mode to use, trying windowed.");
        fullScreen = false;
    }
    WindowSize best{};
    if (fullScreen) {
        width = mode->width;
        height = mode->height;
        best = WindowSize{width, height};
    } else {
        bestFormat = desktopMode.format;
        logAs(kChoiceName, u"Running windowed, forcing desktop video mode %s.", formatName(bestFormat));
        // The requested height is not used when windowed: windowedSize derives it from the width
        // and the design's shape.
        if (width <= 0) {
            logAs(kChoiceName, u"Window width %d is unusable, using %d.", width, designWidth);
            width = designWidth;
        }
        best = windowedSize(width);
    }
    logAs(kChoiceName, u"Best mode found %dx%d (window %dx%d), %s %s (%dbpp).", width, height, best.width,
          best.height, presentationName(fullScreen), formatName(bestFormat), D3DFORMAT2bits(bestFormat));

    choosePictureRect(best.width, best.height);
    bFullScreen = fullScreen;
    videoModeWidth = width;
    videoModeHeight = height;
    backBufferWidth = best.width;
    backBufferHeight = best.height;
    pictureWidth = pictureRect.right - pictureRect.left;
    pictureHeight = pictureRect.bottom - pictureRect.top;
    // Height over width, the same form as designAspect.
    pictureAspect = float(pictureHeight) / float(pictureWidth);
}

bool KivGraphics::findBackBufferFormat()
{
    const std::vector<DisplayMode> modes = window.displayModes();
    // The first candidate in preference order that any display mode offers wins; the repeated
    // first entry only checks it a second time.
    for (PixelFormat candidate : kCandidateFormats) {
        logAs(kChoiceName, u"Checking for video format %s.", formatName(candidate));
        for (const DisplayMode& mode : modes) {
            if (pixelFormatOf(mode.layout) == candidate) {
                logAs(kChoiceName, u"Found.");
                bestFormat = candidate;
                return true;
            }
        }
    }
    return false;
}

// Returns the last mode in list order whose width and height both fit within the request.
const VideoMode* KivGraphics::bestFittingMode(int32_t width, int32_t height) const
{
    const VideoMode* best = nullptr;
    for (const BasicLink* child = videoModes.pFirstChild; child; child = child->pNext) {
        auto* mode = static_cast<const VideoMode*>(child);
        if (mode->width <= width && mode->height <= height)
            best = mode;
    }
    if (best)
        return best;
    // A stored size the display no longer offers: the smallest mode still
    // shows the game, where giving up would fail at every start.
    auto* smallest = static_cast<const VideoMode*>(videoModes.pFirstChild);
    if (smallest)
        logAs(kChoiceName, u"No mode fits %dx%d, using the smallest, %dx%d.", width, height, smallest->width,
              smallest->height);
    return smallest;
}

KivGraphics::WindowSize KivGraphics::windowedSize(int32_t requestedWidth)
{
    // Example: a 1920x1240 work area leaves 1900x1200; a request of 2560 gives a height of 1536
    // from the 0.6 design aspect, both sides scale by 1900/2560 to 1900x1140, which fits the
    // height, so the window is 1900x1140.
    int32_t availableWidth = workArea.right - workArea.left - kWorkAreaMarginWidth;
    int32_t availableHeight = workArea.bottom - workArea.top - kWorkAreaMarginHeight;
    logAs(kChoiceName, u"Limiting resolution to %dx%d, available space (%d,%d)-(%d,%d).", availableWidth,
          availableHeight, workArea.left, workArea.top, workArea.right, workArea.bottom);
    // Clamped only after logging, so the log shows the raw available space even when the margins
    // exceed it.
    availableWidth = std::max(availableWidth, kSmallestSide);
    availableHeight = std::max(availableHeight, kSmallestSide);

    // The width alone sets the size; the height follows the design's shape.
    int32_t width = requestedWidth;
    int32_t height = int32_t(designAspect * float(requestedWidth));
    if (width > availableWidth) {
        float scale = float(availableWidth) / float(width);
        width = int32_t(float(width) * scale);
        height = int32_t(float(height) * scale);
    }
    if (height > availableHeight) {
        float scale = float(availableHeight) / float(height);
        height = int32_t(float(height) * scale);
        width = int32_t(float(width) * scale);
    }
    return WindowSize{evenSize(width), evenSize(height)};
}

void KivGraphics::choosePictureRect(int32_t width, int32_t height)
{
    const float windowRatio = float(width) / float(height);
    const float designRatio = float(designWidth) / float(designHeight);
    logAs(kChoiceName, u"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf", double(windowRatio),
          double(designRatio));
    // Example: 1920x1080 has ratio 1.78 against the design's 1.67, a difference under 0.2, so the
    // picture fills the window without bars.
    const bool bCloseEnough = std::fabs(windowRatio - designRatio) < kCloseEnoughRatio;
    logAs(kChoiceName, u"bCloseEnough=%d", bCloseEnough);

    pictureRect = PictureRect{0, 0, height, width};
    if (!bCloseEnough && bAllowLetterbox) {
        const float windowAspect = float(height) / float(width);
        // A larger design aspect means the window is wider than the design, so bars go left and
        // right; otherwise they go top and bottom.
        if (designAspect > windowAspect) {
            logAs(kChoiceName, u"Pillarboxing.");
            int32_t barredWidth = evenSize(int32_t(float(height) / designAspect));
            pictureRect.left = (width - barredWidth) / 2;
            pictureRect.right = pictureRect.left + barredWidth;
        } else {
            logAs(kChoiceName, u"Letterboxing.");
            // Example: a 1024x768 window gives 614 rows of picture, so the bars are 77 rows at the
            // top, and the picture runs from 77 to 691.
            int32_t barredHeight = evenSize(int32_t(float(width) * designAspect));
            pictureRect.top = (height - barredHeight) / 2;
            pictureRect.bottom = pictureRect.top + barredHeight;
        }
    }
    logAs(kChoiceName, u"Viewport %dx%d (%d,%d)-(%d,%d)", pictureRect.right - pictureRect.left,
          pictureRect.bottom - pictureRect.top, pictureRect.left, pictureRect.top, pictureRect.right,
          pictureRect.bottom);
}

void KivGraphics::fillPresentParameters(PresentParameters& parameters)
{
    // This call overwrites bFullScreen, videoModeWidth and videoModeHeight with what could
    // actually be used, so the values saved later reflect the fallback.
    calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);
    parameters = PresentParameters{};
    parameters.backBufferWidth = backBufferWidth;
    parameters.backBufferHeight = backBufferHeight;
    parameters.backBufferFormat = bestFormat;
    parameters.bWindowed = !bFullScreen;
    parameters.bWaitForRetrace = waitsForRetrace();
    backBufferBits = D3DFORMAT2bits(bestFormat);
}

// --- applying it -------------------------------------------------------------

void KivGraphics::logPresentParameters(const PresentParameters& parameters)
{
    KIV_LOG(u"Back buffer %dx%d %s, %s.", parameters.backBufferWidth, parameters.backBufferHeight,
            formatName(parameters.backBufferFormat), presentationName(!parameters.bWindowed));
}

void KivGraphics::restorePresentation(bool reset)
{
    // Only a reset recomputes the parameters; the constructor has already filled them.
    if (reset) {
        PresentParameters parameters;
        fillPresentParameters(parameters);
        logPresentParameters(parameters);
    }
    updatePixelScale();
    setGlobalRenderState();
    applyWindowStyle();
    device.setSwapInterval(waitsForRetrace() ? 1 : 0);
    // Live objects hear about a change only after the window, render state and back buffer all
    // have their new sizes.
    if (reset)
        notifyLiveObjects();
}

// Only full-screen presents wait for the retrace; a window shows at once.
bool KivGraphics::waitsForRetrace() const
{
    return bFullScreen && bUseVSync;
}

void KivGraphics::updatePixelScale()
{
    // Example: a 640-wide picture has ratio 0.8, below 0.85, so the scale is half of 800/640,
    // 0.625; a 1600-wide picture has ratio 2 and keeps a scale of 1.
    const float ratio = float(pictureWidth) / float(designWidth);
    const float scaleX = float(designWidth) / float(pictureWidth);
    const float scaleY = float(designHeight) / float(pictureHeight);
    // Small pictures draw text at half size, so that it stays readable.
    if (double(ratio) < 0.85)
        pixelScale = Vec3{0.5f * scaleX, 0.5f * scaleY, 0.5f};
    else if (ratio < 1.5f)
        pixelScale = Vec3{scaleX, scaleY, 1.0f};
    else
        pixelScale = Vec3{1.0f, 1.0f, 1.0f};
}

void KivGraphics::notifyLiveObjects()
{
    BasicLink& live = LiveObjectNode::liveObjects();
    logAs(kRestoreName, u"Notifying %d objects.", live.countChildren());
    for (BasicLink* node = live.pFirstChild; node;) {
        // The next node is taken before the callback, so the walk goes on even if the owner
        // unlinks its own node.
        BasicLink* next = node->pNext;
        static_cast<LiveObjectNode*>(node)->pOwner->onPresentationChange();
        node = next;
    }
}

void KivGraphics::applyWindowStyle()
{
    if (bFullScreen) {
        window.setFullScreen(backBufferWidth, backBufferHeight);
    } else {
        // Centred in the work area, wherever on the screen the work area lies.
        const int32_t left = workArea.left + (workArea.right - workArea.left - backBufferWidth) / 2;
        const int32_t top = workArea.top + (workArea.bottom - workArea.top - backBufferHeight) / 2;
        window.setWindowed(left, top, backBufferWidth, backBufferHeight);
    }
    // The back buffer is the window's own: it takes its size once the window has it.
    device.resizeBackBuffer(backBufferWidth, backBufferHeight);
}

void KivGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen,
                                               bool allowLetterbox, bool bilinearFilter, bool vsync)
{
    // A negative size keeps the current one.
    if (width < 0)
        width = videoModeWidth;
    if (height < 0)
        height = videoModeHeight;
    // The filter is left out on purpose: it changes without a restart, as the else branch shows.
    const bool changed = allowLetterbox != bAllowLetterbox || vsync != bUseVSync || fullScreen != bFullScreen ||
                         width != videoModeWidth || height != videoModeHeight;
    bAllowLetterbox = allowLetterbox;
    bBilinearFilter = bilinearFilter;
    bUseVSync = vsync;
    videoModeWidth = width;
    videoModeHeight = height;
    bFullScreen = fullScreen;
    if (changed) {
        KIV_LOG(u"Restarting to apply configuration.");
        bResetRequested = true;
    } else {
        setGlobalRenderState();  // the filter changes without a restart
    }
}

// --- drawing state and frames ------------------------------------------------

void KivGraphics::setGlobalRenderState()
{
    device.setAlphaBlend(true);
    // Mask mode is set on every call, so calling this after clearing bMaskMode returns the device
    // to normal drawing.
    device.setMaskMode(bMaskMode);
    // The mask draws every sprite white with its texture's alpha.
    if (bMaskMode)
        device.setTextureFactor(kOpaqueWhite);
    device.setBilinearFilter(bBilinearFilter);
    KIV_LOG(u"Render state: blending on, %s filtering, mask mode %s (the device has no validation step).",
            bBilinearFilter ? u"linear" : u"point", bMaskMode ? u"on" : u"off");
}

void KivGraphics::clear()
{
    // The whole back buffer is cleared first, bars included; drawing is then limited to the
    // picture rectangle.
    device.setViewport(0, 0, backBufferWidth, backBufferHeight);
    // Bars and anything left undrawn show red while the game is developed.
    device.clear(isDebugLocked() ? kOpaqueBlack : kOpaqueRed);
    device.setViewport(pictureRect.left, pictureRect.top, pictureRect.right - pictureRect.left,
                       pictureRect.bottom - pictureRect.top);
}

void KivGraphics::flip()
{
    device.present();
}

bool KivGraphics::isDebugLocked() const
{
    // Before the core exists this counts as not locked, so the test window sizes are added and the
    // clear colour is red.
    return kivCore ? kivCore->bDebugLocked : false;
}

// --- screenshots -------------------------------------------------------------

std::unique_ptr<MemoryImageFile> KivGraphics::grabBackBuffer()
{
    // The image is always the back buffer's size; if the device gives fewer rows or columns, the
    // rest stays black, and a failed read leaves the image entirely black.
    auto image = std::make_unique<MemoryImageFile>(backBufferWidth, backBufferHeight);
    // Opaque black where the device cannot give its pixels.
    std::fill_n(image->pImageData, size_t(image->width) * size_t(image->height), kOpaqueBlack);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!device.readBackBuffer(pixels, width, height))
        return image;
    const int rows = std::min(height, image->height);
    const int columns = std::min(width, image->width);
    for (int y = 0; y < rows; ++y)
        std::memcpy(image->row(y), &pixels[size_t(y) * size_t(width)], size_t(columns) * sizeof(uint32_t));
    return image;
}

void KivGraphics::saveScreenshot(KivBase* root, const std::u16string& path)
{
    // The picture is taken before the mask pass below draws over the back buffer.
    std::unique_ptr<MemoryImageFile> image = grabBackBuffer();
    bool bSaved = false;
    // The type is chosen by the extension appearing anywhere in the path; a path with none of the
    // three saves nothing and logs nothing.
    if (path.find(u".tga") != std::u16string::npos) {
        // A second pass draws every sprite white over black: its red channel
        // is the coverage the picture's alpha comes from.
        bMaskMode = true;
        setGlobalRenderState();
        device.clear(kOpaqueBlack);
        // With no root, nothing is drawn in the mask pass, so the mask stays black and every pixel
        // gets coverage 0.
        if (root)
            root->render();
        bMaskMode = false;
        setGlobalRenderState();
        std::unique_ptr<MemoryImageFile> mask = grabBackBuffer();
        applyCoverageMask(*image, *mask);
        bSaved = image->saveTGA(path);
    } else if (path.find(u".bmp") != std::u16string::npos) {
        bSaved = image->saveBMP(path);
    } else if (path.find(u".jpg") != std::u16string::npos) {
        bSaved = image->saveJPG(kScreenshotJpegQuality, path);
    } else {
        return;
    }
    if (!bSaved)
        KIV_LOG(u"Could not write the screenshot '%s'.", path);
}

void KivGraphics::applyCoverageMask(MemoryImageFile& image, const MemoryImageFile& mask)
{
    // The picture was blended over black, so its colours are premultiplied by
    // the coverage; dividing it out lets the picture composite over anything.
    const size_t count = size_t(std::min(image.width, mask.width)) * size_t(std::min(image.height, mask.height));
    for (size_t i = 0; i < count; ++i) {
        // The mask is white on black, so its red channel alone gives the coverage from 0 to 255.
        const uint32_t coverage = (mask.pImageData[i] >> 16) & 0xFF;
        uint32_t colour = image.pImageData[i];
        // Full and zero coverage keep their colour unchanged: one needs no division, the other
        // would divide by zero.
        if (coverage >= 1 && coverage <= 254) {
            // Example: coverage 128 gives a factor of about 1.99, so a channel of 100 becomes 199;
            // results above 255 clamp to 255.
            const float factor = 1.0f / (float(coverage) / 255.0f);
            uint32_t divided = 0;
            // The shifts 0, 8 and 16 cover the three colour channels; alpha is set below from the
            // coverage.
            for (int shift = 0; shift <= 16; shift += 8) {
                uint32_t channel = std::min(uint32_t(float((colour >> shift) & 0xFF) * factor), 255u);
                divided |= channel << shift;
            }
            colour = divided;
        }
        image.pImageData[i] = (colour & 0x00FFFFFFu) | (coverage << 24);
    }
}

int32_t KivGraphics::activeDesignWidth()
{
    const KivGraphics* graphics = active();
    // Without a graphics object the fallback matches the design size that readConfig sets.
    return graphics ? graphics->designWidth : 800;
}

int32_t KivGraphics::activeDesignHeight()
{
    const KivGraphics* graphics = active();
    return graphics ? graphics->designHeight : 480;
}
