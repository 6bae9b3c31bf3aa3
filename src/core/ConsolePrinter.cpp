/*
 * Holds the console finder in a seam the assembly fills; active() calls the finder only when one
 * is installed, and otherwise answers null.
 */
#include "core/ConsolePrinter.h"

#include "core/Seam.h"

namespace {

Seam<ConsolePrinter::Finder> consoleFinder{"ConsolePrinter::finder", SeamBase::FilledBy::Assembly};

}  // namespace

ConsolePrinter* ConsolePrinter::active()
{
    return consoleFinder.get() ? consoleFinder.get()() : nullptr;
}

void ConsolePrinter::setFinder(Finder finder)
{
    consoleFinder.fill(finder);
}

ConsolePrinter::Finder ConsolePrinter::finder()
{
    return consoleFinder.get();
}
