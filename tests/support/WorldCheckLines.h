#pragma once
// The world check's lines as the roles write them, by the role that wrote
// each: installed as the console while it lives (printed world lines reach
// the console when there is one), the one before put back after.

#include "core/ConsolePrinter.h"
#include "net/NetRole.h"

#include <map>
#include <string>
#include <vector>

class WorldCheckLines : public ConsolePrinter {
public:
    WorldCheckLines() : previous(ConsolePrinter::active()) { ConsolePrinter::install(this); }
    ~WorldCheckLines() { ConsolePrinter::install(previous); }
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
    ConsolePrinter* previous;
};
