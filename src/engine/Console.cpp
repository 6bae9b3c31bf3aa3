#include "engine/Console.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/FontGDI.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Console, Context)

namespace {

constexpr uint32_t kTextColour = 0xFFFFFFFF;
// The cursor blinks four times a second: on for an eighth, off for an eighth.
constexpr double kCursorPhasesPerSecond = 8.0;

// What reading a command's number gave.
enum class NumberRead { None, Read, OutOfRange };

// The text after the keyword when the line starts with it.
bool followsKeyword(std::u16string_view line, std::u16string_view keyword, std::u16string_view& rest)
{
    if (!line.starts_with(keyword))
        return false;
    rest = line.substr(keyword.size());
    return true;
}

// A number is ASCII: the scan stops at the first unit that is not.
std::string asciiPrefix(std::u16string_view text)
{
    std::string ascii;
    for (char16_t unit : text) {
        if (unit == 0 || unit >= 0x80)
            break;
        ascii.push_back(char(unit));
    }
    return ascii;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number after blanks, as scanf reads one: an optional sign, then the
// digits; whatever follows is left alone. A number no int32 or double can
// hold is out of range rather than some other number.
template <class Number>
NumberRead readNumber(std::u16string_view text, Number& value)
{
    const std::string ascii = asciiPrefix(text);
    const char* p = ascii.data();
    const char* end = p + ascii.size();
    while (p != end && isBlank(*p))
        ++p;
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-')
            return NumberRead::None;
    }
    Number number{};
    const auto [stop, error] = std::from_chars(p, end, number);
    if (error == std::errc::invalid_argument)
        return NumberRead::None;
    if (error == std::errc::result_out_of_range)
        return NumberRead::OutOfRange;
    (void)stop;
    value = number;
    return NumberRead::Read;
}

template <class Number>
NumberRead readCommand(std::u16string_view line, std::u16string_view keyword, Number& value)
{
    std::u16string_view rest;
    if (!followsKeyword(line, keyword, rest))
        return NumberRead::None;
    return readNumber(rest, value);
}

Camera& cameraOf(const Console& console)
{
    KIV_ASSERT(console.pCamera);
    return *console.pCamera;
}

// What no code catches: the crash handler writes its report and the crash
// log, and the process dies of the signal.
[[noreturn]] void crashThroughTheHandler()
{
    std::raise(SIGSEGV);
    std::abort();
}

}  // namespace

Console::Console()
{
    KIV_LOG(u"Starting console...");
    setUpCamera();
}

Console::~Console() = default;

// One world unit is one picture pixel; the view spans the whole picture.
void Console::setUpCamera()
{
    const KivGraphics* graphics = KivGraphics::active();
    if (!graphics || graphics->pictureWidth <= 0 || graphics->pictureHeight <= 0)
        return;
    Camera& camera = cameraOf(*this);
    camera.position = Vec3{0.0f, 0.0f, -float(graphics->pictureWidth / 2)};
    camera.target.x = 0.0f;
    camera.target.y = 0.0f;
    camera.aspect = float(graphics->pictureHeight) / float(graphics->pictureWidth);
    camera.tick(0.0, 0.0);
}

void Console::onPresentationChange()
{
    setUpCamera();
}

float Console::leftEdge() const
{
    const Camera& camera = cameraOf(*this);
    return camera.target.x + camera.position.z;
}

float Console::rightEdge() const
{
    const Camera& camera = cameraOf(*this);
    return camera.target.x - camera.position.z;
}

float Console::bottomEdge() const
{
    const Camera& camera = cameraOf(*this);
    return camera.target.y + camera.aspect * camera.position.z;
}

float Console::topEdge() const
{
    const Camera& camera = cameraOf(*this);
    return camera.target.y - camera.aspect * camera.position.z;
}

void Console::printLine(std::u16string text)
{
    const bool bAtBottom = scrollLine == int32_t(lines.size()) - 1;
    if (Logger* log = Logger::active())
        log->log(u"> %s", text);
    lines.push_back(std::move(text));
    if (bAtBottom)
        ++scrollLine;
    if (lines.size() > kMostKeptLines) {
        lines.pop_front();
        if (scrollLine > 0)
            --scrollLine;
    }
}

void Console::tickContents(double, double)
{
    KivInput* input = KivInput::active();
    if (!input)
        return;
    const bool bLocked = kiv ? kiv->bDebugLocked : true;
    if (!bLocked && input->isKeyDown(kLeftShiftKey) && input->isNewlyPressed(kGraveKey)) {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen)
        return;
    takeTypedCharacter(input->typedCharacter());
    scroll();
}

// Control characters (Tab, Escape and the like) would only show as boxes
// and make a command fail unseen; an over-long line takes nothing more.
void Console::takeTypedCharacter(char16_t character)
{
    if (character == kEnter) {
        executeCommand(inputLine);
        inputLine.clear();
    } else if (character == kBackspace) {
        if (!inputLine.empty())
            inputLine.pop_back();
    } else if (character >= 0x20 && character != 0x7F && inputLine.size() < kLongestInputLine) {
        inputLine.push_back(character);
    }
}

// One line per tick while a page key is held. A view without lines (-1)
// never moves down.
void Console::scroll()
{
    const KivInput* input = KivInput::active();
    if (input->isKeyDown(kPageUpKey)) {
        if (scrollLine > 0)
            --scrollLine;
    } else if (input->isKeyDown(kPageDownKey)) {
        if (scrollLine >= 0 && size_t(scrollLine) + 1 < lines.size())
            ++scrollLine;
    }
}

// The input line sits on the picture's bottom edge, the newest line shown
// just above it and older ones upwards.
void Console::renderContents()
{
    FontGDI* font = kiv ? kiv->pDebugFont.get() : nullptr;
    if (!bOpen || !font)
        return;
    const int32_t lineHeight = font->fontHeightRaw;
    const float x = float(int32_t(leftEdge()));
    float y = float(int32_t(bottomEdge() + float(lineHeight)));

    const bool bCursorShown = int64_t(kiv->timer.currentTime * kCursorPhasesPerSecond) % 2 == 0;
    font->drawText(Vec3{x, y, 0.0f}, kTextColour, 0, formatString(bCursorShown ? u"> %s_" : u"> %s", inputLine));
    y += float(lineHeight);
    for (int32_t i = scrollLine, k = maxVisibleLines; i >= 0 && k >= 0; --i, --k) {
        font->drawText(Vec3{x, y, 0.0f}, kTextColour, 0, lines[size_t(i)]);
        y += float(lineHeight);
    }
}

void Console::executeCommand(std::u16string line)
{
    if (runNumericCommand(line))
        return;
    if (line == u"crash")
        KIV_ERROR(u"Crash requested.");
    if (line == u"crash2")
        crashThroughTheHandler();
    if (!line.empty())
        print(u"Unknown command: %s", line);
}

bool Console::runNumericCommand(std::u16string_view line)
{
    int32_t number = 0;
    double seconds = 0.0;
    NumberRead read = NumberRead::None;
    if ((read = readCommand(line, u"debug", number)) == NumberRead::Read) {
        if (kiv)
            kiv->debugLevel = number;
    } else if (read == NumberRead::None && (read = readCommand(line, u"fps", seconds)) == NumberRead::Read) {
        if (!(seconds >= 0.0 && seconds <= kLongestFramePeriod)) {
            print(u"Frame period out of range (0 to %.0lf s): %s", kLongestFramePeriod, line);
            return true;
        }
        if (kiv && kiv->pTimeKeeper) {
            kiv->timer.currentTime = kiv->timer.previousTime = kiv->pTimeKeeper->getTime();
            kiv->timer.framePeriod = seconds;
        }
    } else if (read == NumberRead::None && (read = readCommand(line, u"fontcache", number)) == NumberRead::Read) {
        if (KivGraphics* graphics = KivGraphics::active())
            graphics->bEnableFontCache = number != 0;
    } else if (read == NumberRead::None && (read = readCommand(line, u"rel", number)) == NumberRead::Read) {
        if (kiv)
            kiv->bDebugLocked = number != 0;
    }
    if (read == NumberRead::OutOfRange)
        print(u"Number out of range: %s", line);
    return read != NumberRead::None;
}
