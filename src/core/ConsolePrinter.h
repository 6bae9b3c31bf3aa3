#pragma once
// Where lines meant for the player's console go, for parts below the engine
// that print there (the network's connection lines). The program's assembly
// installs how the live console is found; with none, callers log the line
// instead.

#include <string>

class ConsolePrinter {
public:
    // The live console, or null.
    static ConsolePrinter* active();
    using Finder = ConsolePrinter* (*)();
    static void setFinder(Finder finder);
    static Finder finder();

    virtual void printLine(std::u16string text) = 0;

protected:
    ~ConsolePrinter() = default;
};
