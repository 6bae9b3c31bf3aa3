/*
 * Sends a world line to the active console printer, or to the active logger when there is no
 * printer. When neither is active, the line is dropped. The fixed-width markers keep server and
 * client lines in separate columns of one log.
 */
#include "world/WorldConsole.h"

#include "core/ConsolePrinter.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "net/NetRole.h"

void printWorldLine(const std::u16string& operation, const std::u16string& message)
{
    NetRole* role = NetRole::current();
    const char16_t* marker = !role ? u"???    " : role->bIsServer ? u"S      " : u"     C ";
    std::u16string line = formatString(u"%s %s |   %s", std::u16string(marker), operation, message);
    if (ConsolePrinter* console = ConsolePrinter::active())
        console->printLine(line);
    else if (Logger* logger = Logger::active())
        logger->log(u"%s", line);
}
