#include "core/ConsolePrinter.h"

namespace {

ConsolePrinter* installed = nullptr;

}  // namespace

ConsolePrinter* ConsolePrinter::active()
{
    return installed;
}

void ConsolePrinter::install(ConsolePrinter* console)
{
    installed = console;
}
