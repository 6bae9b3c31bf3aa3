#pragma once
// A screen whose camera glides between points and shakes: the title screen
// and the cut-scenes.

#include "media/Context.h"

class BlendCamera;

class ContextBlender : public Context {
public:
    KIV_DECLARE_CLASS()

    ContextBlender();

    BlendCamera* blendCamera() const;
};
