#pragma once
// The chat line of one client in a LAN or internet game: a box at the
// bottom of the screen that takes typing at once. Releasing Return sends a
// line that is not empty to every player; releasing Escape drops it. Either
// finishes the input, and the root object then deletes it.

#include "media/Context.h"
#include "world/ChatLine.h"

#include <string>

class ContextChatInput : public Context, public ChatLine {
public:
    static constexpr int32_t kMaxLength = 25;

    ContextChatInput();

    bool isFinished() const override { return bFinished; }
    void tickFrame(double time, double dt) override { Context::tickFrame(time, dt); }
    void renderFrame() override { Context::renderFrame(); }
    void tickContents(double time, double dt) override;

    std::u16string message;
};
