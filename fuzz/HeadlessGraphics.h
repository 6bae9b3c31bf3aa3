#pragma once
// The engine's graphics object on the headless twins of the game's window and
// drawing device that the program's start-up makes, for targets whose objects
// find a drawing device as they are made.

#include "core/ByteBuffer.h"
#include "core/MemoryIniFile.h"
#include "media/KivGraphics.h"
#include "shell/ProgramPlatform.h"

struct HeadlessGraphics {
    ProgramPlatform platform{StartUp{.bOnScreen = false, .bSound = false}};
    MemoryIniFile configuration{ByteBuffer()};
    KivGraphics graphics{configuration, platform.headlessWindow, platform.recordingDevice};
};
