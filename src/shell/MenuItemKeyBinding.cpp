#include "shell/MenuItemKeyBinding.h"

#include "app/GameConfiguration.h"
#include "engine/ContextManager.h"
#include "media/KivInput.h"
#include "shell/ContextKeyCapture.h"
#include "shell/MenuPage.h"
#include "shell/ScreenStackSettings.h"
#include "shell/ShellServices.h"

#include <algorithm>
#include <vector>

namespace {

bool isKeyCode(int32_t code)
{
    return code >= 0 && code < GameConfiguration::kKeyCodeCount;
}

bool isHeld(const GameConfiguration& configuration, int32_t code)
{
    const int32_t* bindings = configuration.keyBindings;
    return std::find(bindings, bindings + GameConfiguration::kKeyBindingCount, code) !=
               bindings + GameConfiguration::kKeyBindingCount ||
           configuration.chatKey == code;
}

// A key for a control that gave its own away: the rebound control's old key
// when it had one that is still free, else the lowest key above Escape that
// no control holds.
int32_t keyInExchange(const GameConfiguration& configuration, int32_t previous)
{
    if (previous > KivInput::kKeyEscape && !isHeld(configuration, previous))
        return previous;
    for (int32_t code = KivInput::kKeyEscape + 1; code < GameConfiguration::kKeyCodeCount; ++code)
        if (!isHeld(configuration, code))
            return code;
    return previous;
}

}  // namespace

MenuItemKeyBinding::MenuItemKeyBinding(float x, float y, float z, int32_t* key, std::u16string caption,
                                       std::u16string hint)
    : MenuItem(x, y, z, std::move(caption), std::move(hint)), pKey(key)
{
}

void MenuItemKeyBinding::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    KivInput* input = KivInput::active();
    if (bHovered && input && input->isAnyPointerDown()) {
        auto* capture = new ContextKeyCapture(&pendingKey, caption, MenuPage::text(STR_CONTROLSHINT));
        if (Context* stack = screenStack())
            stack->appendChild(capture);
        else
            delete capture;
    }
    if (pendingKey != 0 && pendingKey != KivInput::kKeyEscape)
        bindPendingKey();
    pendingKey = 0;
}

// Every other control that had the key (both players' bindings and the chat
// key) takes this control's old key instead of being left with none; when
// this control had no key (a saved file may say so), it takes a free one.
// The screen stack skips screens on the fire keys: it learns the new ones
// at once.
void MenuItemKeyBinding::bindPendingKey()
{
    if (!pKey || !isKeyCode(pendingKey))
        return;
    const int32_t previous = *pKey;
    GameConfiguration* configuration = shellServices().pConfiguration;
    if (!configuration) {
        *pKey = pendingKey;
        return;
    }
    std::vector<int32_t*> losers;
    for (int32_t& binding : configuration->keyBindings)
        if (binding == pendingKey && &binding != pKey)
            losers.push_back(&binding);
    if (configuration->chatKey == pendingKey && &configuration->chatKey != pKey)
        losers.push_back(&configuration->chatKey);
    configuration->unbindKey(pendingKey);
    *pKey = pendingKey;
    for (int32_t* loser : losers)
        *loser = keyInExchange(*configuration, previous);
    if (auto* stack = dynamic_cast<ContextManager*>(screenStack()))
        applyConfigurationToScreenStack(*stack, *configuration);
}

void MenuItemKeyBinding::renderValue(const Vec3&)
{
    KivInput* input = KivInput::active();
    if (!pKey || !input || !isKeyCode(*pKey))
        return;
    const std::u16string& name = input->keyNames[size_t(*pKey)];
    drawTextOnItem(name, 0.0f, 0.0f, 20, fitScale(name), bShadowed);
}
