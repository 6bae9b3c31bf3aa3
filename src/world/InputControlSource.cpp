/*
 * Builds one frame's PlayerControls from the active input and the configuration. read returns
 * default controls when either is missing. Otherwise it fills in the pointer, the bound keys and
 * mouse buttons, the typed and newly pressed keys, the chat key's release and the touch points,
 * and copies the touch and sensitivity settings.
 */
#include "world/InputControlSource.h"

#include "app/GameConfiguration.h"
#include "media/InputPointer.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"

namespace {

// The controls of the key bindings, each bound once for each local player.
enum Control : int { LEFT = 0, RIGHT, UP, DOWN, FIRE, MISSILE };

bool isDown(const KivInput& input, int32_t key)
{
    // Codes outside 1 to kKeyCodeCount - 1, such as an unbound 0, count as up.
    return key > 0 && key < kKeyCodeCount && input.isKeyDown(key);
}

bool isButtonDown(const KivInput& input, int32_t button)
{
    return button >= 0 && button < KivInput::kMouseButtons && input.mouseDown[size_t(button)];
}

int32_t firstNewlyPressedKey(const KivInput& input)
{
    // When several keys go down together, the lowest code wins.
    for (int32_t key = 1; key < kKeyCodeCount; ++key)
        if (input.isNewlyPressed(key))
            return key;
    return 0;
}

// The input keeps its cursor and fingers on the design screen counted from
// its bottom left corner; the world and its play field stand around the
// screen's middle.
Vec3 aroundScreenCentre(const Vec3& designPoint)
{
    // A design screen of 1024 by 768 turns the cursor at (512, 384) into (0, 0). The halves are
    // integer halves, so an odd width drops its half pixel.
    return Vec3{designPoint.x - float(KivGraphics::activeDesignWidth() / 2),
                designPoint.y - float(KivGraphics::activeDesignHeight() / 2), designPoint.z};
}

void readTouches(KivInput& input, PlayerControls& controls)
{
    // Pointers are numbered from 0, and the loop stops at the first null one.
    for (int n = 0; InputPointer* pointer = input.getPointer(n); ++n) {
        // Only pointers with a positive tag that are held down become touches.
        if (pointer->tag <= 0 || !pointer->bDown)
            continue;
        const Vec3 at = aroundScreenCentre(pointer->position);
        controls.touches.push_back(
            TouchPoint{pointer->tag, at.x, at.y, pointer->frameDelta.x, pointer->frameDelta.y, pointer->bPressed});
    }
}

}  // namespace

PlayerControls InputControlSource::read(uint32_t, int32_t localPlayer)
{
    PlayerControls controls;
    KivInput* input = KivInput::active();
    if (!input || !pConfiguration)
        return controls;
    GameConfiguration& settings = *pConfiguration;
    // Any local player other than 1 reads the first player's bindings.
    const int32_t player = localPlayer == 1 ? 1 : 0;
    auto bound = [&](Control control) { return isDown(*input, settings.keyBinding(player, control)); };

    controls.inputMode = input->inputMode == KivInput::INPUT_TOUCH ? PlayerControls::MODE_TOUCH
                                                                   : PlayerControls::MODE_MOUSE;
    const Vec3 pointer = aroundScreenCentre(input->cursor);
    controls.pointerX = pointer.x;
    controls.pointerY = pointer.y;
    controls.bPointerDown = input->isAnyPointerDown();
    controls.bLeft = bound(LEFT);
    controls.bRight = bound(RIGHT);
    controls.bUp = bound(UP);
    controls.bDown = bound(DOWN);
    controls.bFireKey = bound(FIRE);
    controls.bMissileKey = bound(MISSILE);
    controls.bFireButton = isButtonDown(*input, settings.fireMouseButton);
    controls.bMissileButton = isButtonDown(*input, settings.missileMouseButton);
    controls.newlyPressedKey = firstNewlyPressedKey(*input);
    controls.typedChar = input->typedCharacter();
    // True for one frame only: the chat key was down last frame and is up now.
    controls.bChatKeyReleased = settings.chatKey > 0 && settings.chatKey < kKeyCodeCount &&
                                input->wasKeyDown(settings.chatKey) && !input->isKeyDown(settings.chatKey);
    controls.shipSpeed = settings.keySensitivity;
    readTouches(*input, controls);
    controls.touchFire = settings.firingMethod;
    controls.touchControl = settings.controlMethod;
    controls.touchSensitivity = settings.touchSensitivity;
    return controls;
}
