#pragma once
// The engine object: one instance, reached everywhere through kiv, owner of
// every engine part and of the engine's flags. Code that also runs without an
// engine (tools, tests) takes the flags' defaults when kiv is null.

#include "engine/RuntimeClass.h"

#include <string>
#include <string_view>

class Kiv : public RuntimeObject {
public:
    KIV_DECLARE_CLASS()

    // Logs the machine's description: operating system, memory and the tree
    // of running processes. Names the operating system in osName.
    void dumpSystemInfo();

    // The lines of the machine's description are logged under this name.
    static constexpr std::u16string_view kSystemInfoLogName = u"Kiv::dumpSystemInfo";

    // True unless the configured debug code matches the debug access code.
    bool bDebugLocked = false;
    // The operating system's name, as the system gives it ("Linux").
    std::u16string osName = u"<unknown>";
    // Set when the engine starts shutting down, or a fatal error is handled:
    // mode changes are refused from then on.
    bool bShuttingDown = false;
    // Data blocks may defer loading their bytes; wad-creation mode clears it.
    bool bDeferredLoading = true;
};

// The engine, or null while there is none.
extern Kiv* kiv;
