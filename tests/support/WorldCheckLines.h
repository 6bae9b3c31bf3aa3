#pragma once
// The world check's lines as the roles write them, by the role that wrote
// each: found as the console while it lives (printed world lines reach the
// console when there is one), how the console was found before put back
// after. One lives at a time.

#include "core/ConsolePrinter.h"
#include "net/NetRole.h"

#include <map>
#include <string>
#include <vector>

class WorldCheckLines : public ConsolePrinter {
public:
    WorldCheckLines() : previous(ConsolePrinter::finder())
    {
        current = this;
        ConsolePrinter::setFinder([]() -> ConsolePrinter* { return current; });
    }
    ~WorldCheckLines()
    {
        ConsolePrinter::setFinder(previous);
        current = nullptr;
    }
    WorldCheckLines(const WorldCheckLines&) = delete;
    WorldCheckLines& operator=(const WorldCheckLines&) = delete;

    // Keeps the line from "World check: " on; drops every other line.
    void printLine(std::u16string text) override
    {
        const size_t at = text.find(u"World check: ");
        if (at != std::u16string::npos)
            byRole[NetRole::current()].push_back(text.substr(at));
    }

    std::map<NetRole*, std::vector<std::u16string>> byRole;

private:
    static inline WorldCheckLines* current = nullptr;
    ConsolePrinter::Finder previous;
};
