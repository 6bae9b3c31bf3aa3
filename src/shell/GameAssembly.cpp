#include "shell/GameAssembly.h"

#include "app/MyGlobal.h"
#include "engine/GameWideObject.h"

void assembleGame()
{
    GameWideObject::setMaker(MyGlobal::make);
}

void disassembleGame()
{
    GameWideObject::setMaker(nullptr);
}
