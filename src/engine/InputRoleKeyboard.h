#pragma once
// The network roles' view of the engine's keyboard: the key states of the
// latest input poll. The engine installs one on its network service, and
// every role made there reads its keys through it.

#include "net/RoleKeyboard.h"

class KivInput;

class InputRoleKeyboard : public RoleKeyboard {
public:
    explicit InputRoleKeyboard(const KivInput& input) : input(input) {}

    bool isKeyDown(int key) const override;
    bool wasKeyPressed(int key) const override;
    int getModifiers() const override;

private:
    const KivInput& input;
};
