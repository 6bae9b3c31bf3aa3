#include "shell/MyContextMainMenu.h"

void MyContextMainMenu::openSoloGame()
{
    open(SOLO_GAME);
}
