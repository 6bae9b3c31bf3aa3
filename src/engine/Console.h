#pragma once
// The developer's command line: a screen drawn over everything, opened and
// closed with Left Shift + the grave key (unless the debug features are
// locked), that shows every line any part of the game printed, takes a typed
// command and runs a handful of commands that change debug settings while
// the game runs. Every printed line goes to the log too.
//
// The console looks through a camera of its own that maps one world unit to
// one picture pixel, with the origin at the picture's centre; the debug
// overlay draws through it as well.
//
// Commands (the first that matches wins; a number is read as scanf reads it,
// anything after it is ignored):
//   debug <int>      the debug overlay bits
//   fps <seconds>    the frame period, 0 to 1 s, and a fresh frame clock
//   fontcache <int>  text drawing through the glyph caches on (not 0) or off
//   rel <int>        lock (not 0) or unlock the debug features
//   crash            a fatal error, with its crash files
//   crash2           a crash no code catches, through the crash handler

#include "core/ActiveInstance.h"
#include "core/ConsolePrinter.h"
#include "core/FormatString.h"
#include "media/Context.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <deque>

class Console : public Context, public ActiveInstance<Console>, public ConsolePrinter {
public:
    KIV_DECLARE_CLASS()

    // Key codes the console reads from the input's key states.
    static constexpr int kLeftShiftKey = 0x2A;
    static constexpr int kGraveKey = 0x29;
    static constexpr int kPageUpKey = 0xC9;
    static constexpr int kPageDownKey = 0xD1;
    static constexpr char16_t kEnter = 13;
    static constexpr char16_t kBackspace = 8;
    // A command is short; a longer input line stops taking characters.
    static constexpr size_t kLongestInputLine = 255;
    // The longest frame period "fps" sets: anything longer would leave the
    // game deaf to the keys that could set it back.
    static constexpr double kLongestFramePeriod = 1.0;
    static constexpr size_t kMostKeptLines = 10000;

    Console();
    ~Console() override;

    // Prints a line: appended to the lines, logged as "> line", and followed
    // by the view when the view shows the newest line; a view scrolled back
    // stays on its line.
    template <class... Args>
    void print(std::u16string_view format, const Args&... args)
    {
        printLine(formatString(format, args...));
    }
    void printLine(std::u16string text) override;

    // Runs a typed line.
    virtual void executeCommand(std::u16string line);

    // The picture's size may have changed: the camera follows it.
    void onPresentationChange() override;
    // The key chord, the typed characters and the scroll keys; nothing else
    // of the console ticks.
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The picture's edges in the console camera's world units.
    float leftEdge() const;
    float rightEdge() const;
    float topEdge() const;
    float bottomEdge() const;

    // Every printed line, oldest first, up to kMostKeptLines: the log keeps
    // them all, and a peer that makes lines must not grow the game without end.
    std::deque<std::u16string> lines;
    int32_t scrollLine = -1;
    std::u16string inputLine;
    bool bOpen = false;
    int32_t maxVisibleLines = 40;

private:
    void setUpCamera();
    void takeTypedCharacter(char16_t character);
    void scroll();
    // Runs the line when it is one of the numeric commands; false when none matches.
    bool runNumericCommand(std::u16string_view line);
};
