#include "shell/MenuItemKeyBinding.h"

#include "app/GameConfiguration.h"
#include "media/KivInput.h"
#include "shell/ContextKeyCapture.h"
#include "shell/MenuPage.h"
#include "shell/ShellServices.h"

#include <vector>

namespace {

constexpr int32_t kEscape = 1;

bool isKeyCode(int32_t code)
{
    return code >= 0 && code < GameConfiguration::kKeyCodeCount;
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
    if (pendingKey != 0 && pendingKey != kEscape)
        bindPendingKey();
    pendingKey = 0;
}

// Every other control that had the key (both players' bindings and the chat
// key) takes this control's old key instead of being left with none.
void MenuItemKeyBinding::bindPendingKey()
{
    if (!pKey || !isKeyCode(pendingKey))
        return;
    const int32_t previous = *pKey;
    GameConfiguration* configuration = shellServices().pConfiguration;
    if (configuration) {
        std::vector<int32_t*> losers;
        for (int32_t& binding : configuration->keyBindings)
            if (binding == pendingKey && &binding != pKey)
                losers.push_back(&binding);
        if (configuration->chatKey == pendingKey && &configuration->chatKey != pKey)
            losers.push_back(&configuration->chatKey);
        configuration->unbindKey(pendingKey);
        for (int32_t* loser : losers)
            *loser = previous;
    }
    *pKey = pendingKey;
}

void MenuItemKeyBinding::renderValue(const Vec3&)
{
    KivInput* input = KivInput::active();
    if (!pKey || !input || !isKeyCode(*pKey))
        return;
    const std::u16string& name = input->keyNames[size_t(*pKey)];
    drawTextOnItem(name, 0.0f, 0.0f, 20, fitScale(name), bShadowed);
}
