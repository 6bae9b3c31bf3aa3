#include "core/ConsolePrinter.h"

#include "core/Seam.h"

namespace {

Seam<ConsolePrinter*> installedConsole{"ConsolePrinter", SeamBase::FilledBy::Engine};

}  // namespace

ConsolePrinter* ConsolePrinter::active()
{
    return installedConsole.get();
}

void ConsolePrinter::install(ConsolePrinter* console)
{
    installedConsole.fill(console);
}
