#pragma once
// Where lines meant for the player's console go, for parts below the engine
// that print there (the network's connection lines). The console installs
// itself while it lives; with none, callers log the line instead.

#include <string>

class ConsolePrinter {
public:
    // The installed console, or null.
    static ConsolePrinter* active();
    static void install(ConsolePrinter* console);

    virtual void printLine(std::u16string text) = 0;

protected:
    ~ConsolePrinter() = default;
};
