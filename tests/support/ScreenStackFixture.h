#pragma once
// The screen stack over the screen fixture: the first language, the keyboard
// started, the mouse pointer's sprite among the resources, and a stack the
// test ticks one frame at a time.

#include "core/ResourceManager.h"
#include "engine/ContextManager.h"
#include "media/KivInput.h"
#include "media/Texture.h"
#include "text/Language.h"

#include "support/ScreenFixture.h"

#include <memory>

class ScreenStackFixture : public ScreenFixture {
protected:
    ScreenStackFixture()
    {
        resources.addResource(&pointerSprite, u"mousePointer");
        language.setCurrentLanguage(0);
        input.start();
        stack = std::make_unique<ContextManager>();
    }

    // One frame of the stack with key down (0: none) held since this frame.
    void tickStack(int key = 0)
    {
        input.previousKeys = input.keys;
        input.keys.fill(0);
        if (key)
            input.keys[size_t(key)] = KivInput::kKeyDown;
        frameOf(0.01);
        stack->tickFrame(0, 0);
    }

    ResourceManager resources;
    Texture pointerSprite{16, 16, 0};
    Language language;
    KivInput input{test.configuration, test.window};
    std::unique_ptr<ContextManager> stack;
};
