/*
 * Forwards each query to the engine's input: keys held, keys newly pressed, and the modifiers.
 */
#include "engine/InputRoleKeyboard.h"

#include "media/KivInput.h"

bool InputRoleKeyboard::isKeyDown(int key) const
{
    return input.isKeyDown(key);
}

bool InputRoleKeyboard::wasKeyPressed(int key) const
{
    return input.isNewlyPressed(key);
}

int InputRoleKeyboard::getModifiers() const
{
    return input.modifiers;
}
