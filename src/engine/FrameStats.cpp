/*
 * Collects what each frame costs and shows it over the picture. The frame loop stamps each phase's
 * time and calls recordFrame once the root is drawn, which writes the work time and memory totals
 * into the ring slot of that frame number. It calls finishFrame after the wait to keep the late
 * phases' durations. drawOverlay turns the stamps, the engine's counters and the histories into
 * text lines chosen by debugLevel's bits; with bit 4 it also draws the histories as line graphs
 * through the console's camera, then puts the previous view back.
 */
#include "engine/FrameStats.h"

#include "core/FormatString.h"
#include "core/MemoryFile.h"
#include "engine/Console.h"
#include "engine/Kiv.h"
#include "media/Camera.h"
#include "media/DeviceTransforms.h"
#include "media/FontGDI.h"
#include "media/InputPointer.h"
#include "media/KivInput.h"
#include "media/MemoryImageFile.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/TextAlignment.h"
#include "media/Texture.h"
#include "media/VertexBuffer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr uint32_t kStatsTextColour = 0xFFFFFFFF;
constexpr uint32_t kWorkGraphColour = 0xFFFF0000;
constexpr double kBytesPerMegabyte = 1048576.0;
// The memory graphs stand this far apart, from the bottom edge up.
constexpr float kMemoryGraphSpacing = 16.0f;

int32_t wholeMilliseconds(double seconds)
{
    // Truncates toward zero: 0.0169 seconds gives 16.
    return int32_t(seconds * 1000.0);
}

int32_t clampedToInt(int64_t value)
{
    // The memory totals are 64-bit but the histories hold 32-bit values, so anything above
    // INT32_MAX is stored as INT32_MAX instead of wrapping.
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

const char16_t* wordIf(bool condition, const char16_t* word)
{
    // An empty word keeps the format's slots in place when the condition is false.
    return condition ? word : u"";
}

// One memory history as the overlay draws it: its label, its colour, and
// the history itself.
struct MemoryGraph {
    const char16_t* name;
    uint32_t colour;
    const std::array<int32_t, FrameStats::kHistoryLength>* history;
};

}  // namespace

FrameStats::ResidentMemory FrameStats::ResidentMemory::now()
{
    // A snapshot of the static totals the resource classes hold at this moment.
    ResidentMemory memory;
    memory.textures = Texture::residentTextureBytes;
    memory.images = MemoryImageFile::residentImageBytes;
    memory.sounds = Sound::totalSoundBytes;
    memory.streams = SoundStream::totalStreamBytes;
    memory.memoryFiles = MemoryFile::totalLoadedBytes;
    return memory;
}

int FrameStats::historyIndex(int32_t frameCounter)
{
    // The remainder keeps the sign of a negative counter, so it is moved up: frame -1 gives -1 +
    // 512 = 511, and frame 513 gives 1.
    const int index = frameCounter % kHistoryLength;
    return index < 0 ? index + kHistoryLength : index;
}

void FrameStats::recordFrame(int32_t frameCounter, double workSeconds, double periodSeconds, double audioSeconds,
                             const ResidentMemory& memory)
{
    // With 4 ms of work the frame could have run at 250 frames a second. The engine's frame passes
    // at least 0.00001 seconds here, so the rate stays finite.
    potentialRate = 1.0 / workSeconds;
    // 0.5 ms of audio update in a 16 ms period gives 3.125.
    audioLoad = audioSeconds / periodSeconds * 100.0;
    // Each slot is reused every 512 frames, so this overwrites the values of the frame 512 back.
    const size_t slot = size_t(historyIndex(frameCounter));
    workTimeHistory[slot] = wholeMilliseconds(workSeconds);
    textureMemoryHistory[slot] = clampedToInt(memory.textures);
    imageMemoryHistory[slot] = clampedToInt(memory.images);
    soundMemoryHistory[slot] = clampedToInt(memory.sounds);
    streamMemoryHistory[slot] = clampedToInt(memory.streams);
}

void FrameStats::finishFrame()
{
    // The HUD time spans the console and overlay drawing, the present time spans the flip, and the
    // timer wait spans the frame timer's sleep.
    hudTime = phaseTime(AFTER_ROOT_RENDER, BEFORE_PRESENT);
    presentTime = phaseTime(BEFORE_PRESENT, AFTER_PRESENT);
    timerWaitTime = phaseTime(AFTER_PRESENT, AFTER_WAIT);
}

std::vector<std::u16string> FrameStats::textLines(int32_t level, const Kiv& engine, KivInput* input,
                                                  const ResidentMemory& memory) const
{
    std::vector<std::u16string> lines;
    // Each bit adds its lines on its own; a level of 4 alone gives no lines, only the graphs.
    if (level & kFrameLine)
        lines.push_back(frameLine(engine));
    if (level & kDetailLines)
        addDetailLines(lines, engine, input, memory);
    return lines;
}

std::u16string FrameStats::frameLine(const Kiv& engine) const
{
    // The average over every ticking frame so far, in milliseconds. With no frame counted yet it
    // shows 0 instead of dividing by zero.
    const double averageWork = engine.frameCounter > 0 ? engine.totalWorkTime * 1000.0 / engine.frameCounter : 0.0;
    // The doubled percent sign prints one literal percent after the audio share.
    return formatString(u"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%",
                        potentialRate, engine.fps, averageWork, engine.timer.lateness * 1000.0, audioLoad);
}

// The misc time runs from the end of the previous frame's wait, whose stamp
// is still there, to this frame's start.
void FrameStats::addDetailLines(std::vector<std::u16string>& lines, const Kiv& engine, KivInput* input,
                                const ResidentMemory& memory) const
{
    lines.push_back(formatString(u"global clock: %.3lf , delta %.3lf", engine.timer.currentTime,
                                 engine.getFrameDelta()));
    // Each phase is the difference of two stamps, cut to whole milliseconds. The HUD, present and
    // wait figures are the durations kept from the previous frame.
    lines.push_back(formatString(
        u"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), misc(%2dms)",
        wholeMilliseconds(phaseTime(TICK_START, AFTER_ROOT_TICK)),
        wholeMilliseconds(phaseTime(AFTER_ROOT_TICK, AFTER_CONSOLE_TICK)),
        wholeMilliseconds(phaseTime(AFTER_CONSOLE_TICK, AFTER_ROOT_RENDER)), wholeMilliseconds(hudTime),
        wholeMilliseconds(presentTime), wholeMilliseconds(timerWaitTime),
        wholeMilliseconds(phaseTime(AFTER_WAIT, FRAME_START))));
    const Kiv::FrameCounters& counters = engine.counters;
    lines.push_back(formatString(
        u"%d/%d renderables, %d vertices, %d draws, %d texture binds, %d vbuffer writes, %d update visuals, "
        u"%d invXforms, %d collisions",
        counters.renderablesVisible, counters.renderablesConsidered, counters.verticesDrawn, counters.drawCalls,
        counters.textureBinds, counters.vertexBufferWrites, counters.transformUpdates, counters.inverseTransforms,
        counters.collisionTests));
    // Bytes become kilobytes by integer division. The used texels are widened to 64 bits before
    // the multiply, and each is counted at four bytes.
    lines.push_back(formatString(
        u"resident: %dK textures (%d used: %dK), %dK memoryimagefiles, %dK sounds, %dK streams, %dK memoryfiles.",
        memory.textures / 1024, counters.texturesUsed, int64_t(counters.texelsUsed) * 4 / 1024,
        memory.images / 1024, memory.sounds / 1024, memory.streams / 1024, memory.memoryFiles / 1024));
    // Without an input object only the four lines above are added.
    if (!input)
        return;

    lines.push_back(formatString(u"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", input->inputMode, input->cursor.x,
                                 input->cursor.y, input->cursor.z));
    // The left half reads the engine's pointer for the button and is all blank when there is none.
    // The right half compares the raw button state with the previous poll's: MDOWN on the press,
    // MPRESSED while held, MUP on the release.
    for (int button = 0; button < KivInput::kMouseButtons; ++button) {
        const InputPointer* pointer = input->getPointer(button);
        const bool bDown = input->mouseDown[size_t(button)];
        const bool bWasDown = input->previousMouseDown[size_t(button)];
        lines.push_back(formatString(u"button: %s %s %s | %s %s %s", wordIf(pointer && pointer->bDown, u"DOWN"),
                                     wordIf(pointer && pointer->bPressed, u"PRESSED"),
                                     wordIf(pointer && pointer->bReleased, u"UP"), wordIf(bDown && !bWasDown, u"MDOWN"),
                                     wordIf(bDown, u"MPRESSED"), wordIf(!bDown && bWasDown, u"MUP")));
    }
    int32_t index = 0;
    // One line per pointer in the input's list, numbered from 0 in list order; handled is printed
    // as its address in hex.
    for (KivBase* child = input->pointers.getFirstChild(); child; child = static_cast<KivBase*>(child->pNext)) {
        const InputPointer& pointer = *static_cast<InputPointer*>(child);
        lines.push_back(formatString(u"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x", index++,
                                     pointer.tag, pointer.state, pointer.position.x, pointer.position.y,
                                     wordIf(pointer.bMoved, u"DRAG"), pointer.usage,
                                     reinterpret_cast<uintptr_t>(pointer.handled)));
    }
}

void FrameStats::drawOverlay(Kiv& engine, FontGDI& font, const Console& console)
{
    const int32_t level = engine.debugLevel;
    // The console's camera replaces the view and projection, so the current ones are kept here and
    // restored at the end.
    const Matrix keptView = DeviceTransforms::view();
    const Matrix keptProjection = DeviceTransforms::projection();
    const Camera* keptCamera = DeviceTransforms::viewingCamera();
    if (console.pCamera)
        console.pCamera->apply();

    // Cut to whole units. Each text line then moves down by the font's raw height.
    const float x = float(int32_t(console.leftEdge()));
    float y = float(int32_t(console.topEdge()));
    for (const std::u16string& line : textLines(level, engine, engine.pKivInput.get(), ResidentMemory::now())) {
        font.drawText(Vec3{x, y, 0.0f}, kStatsTextColour, 0, line);
        y -= float(font.fontHeightRaw);
    }
    if (level & kGraphs)
        drawGraphs(engine, font, console);

    DeviceTransforms::setView(keptView, keptProjection, keptCamera);
}

// The newest frame at the right edge, older ones leftwards, one unit a frame;
// heights in milliseconds or megabytes above the bottom edge.
void FrameStats::drawGraphs(const Kiv& engine, FontGDI& font, const Console& console)
{
    const float right = console.rightEdge();
    const float bottom = console.bottomEdge();
    const int newest = historyIndex(engine.frameCounter);
    // slotAt(i) is the ring slot of the frame i frames before the newest, wrapping through
    // historyIndex.
    auto slotAt = [&](int framesBack) { return size_t(historyIndex(engine.frameCounter - framesBack)); };

    // One buffer of 512 vertices serves every graph; each drawHistory call refills and uploads it
    // before drawing.
    VertexBuffer strip(kHistoryLength);
    auto drawHistory = [&](float base, double unitsPerValue, const std::array<int32_t, kHistoryLength>& history,
                           uint32_t colour) {
        for (int i = 0; i < kHistoryLength; ++i)
            strip.vertices[i] = Vertex{right - float(i), base + float(history[slotAt(i)] * unitsPerValue), 0.0f,
                                       colour, 0.0f, 0.0f};
        strip.upload();
        // In world units: every label drawn in between sets its own transform.
        DeviceTransforms::setWorld(Matrix());
        strip.draw(nullptr, VertexBuffer::LINE_STRIP);
    };
    const int32_t labelFlags = TextAlignment::RIGHT | TextAlignment::BOTTOM;

    // Work time is drawn at one unit a millisecond: a 20 ms frame peaks 20 units above the bottom,
    // and its label is drawn at that height.
    drawHistory(bottom, 1.0, workTimeHistory, kWorkGraphColour);
    const double newestWork = workTimeHistory[size_t(newest)];
    font.drawText(Vec3{right, bottom + float(newestWork), 0.0f}, kWorkGraphColour, labelFlags,
                  formatString(u"%.0lfms", newestWork));

    const MemoryGraph graphs[] = {
        {u"tex", 0xFF00FF00, &textureMemoryHistory},
        {u"image", 0xFF40C040, &imageMemoryHistory},
        {u"stream", 0xFF80FF80, &streamMemoryHistory},
        {u"sfx", 0xFF008000, &soundMemoryHistory},
    };
    // The oldest point's x. The memory labels are right-aligned there, so they stand just left of
    // the graphs.
    const float left = right - float(kHistoryLength - 1);
    double total = 0.0;
    float base = bottom;
    // Each graph's base is 16 units above the previous one: textures at bottom + 16, the fourth
    // graph at bottom + 64, and the total label at bottom + 80.
    for (const MemoryGraph& graph : graphs) {
        base += kMemoryGraphSpacing;
        // One unit a megabyte: 3145728 bytes rise 3 units above the base.
        drawHistory(base, 1.0 / kBytesPerMegabyte, *graph.history, graph.colour);
        const double megabytes = (*graph.history)[size_t(newest)] / kBytesPerMegabyte;
        // The total sums the four graphed kinds only; the memory files' bytes are not among them.
        total += megabytes;
        font.drawText(Vec3{left, base, 0.0f}, graph.colour, labelFlags, formatString(u"%s %.1lf", graph.name, megabytes));
    }
    font.drawText(Vec3{left, base + kMemoryGraphSpacing, 0.0f}, kStatsTextColour, labelFlags,
                  formatString(u"%.1lfMB", total));
}
