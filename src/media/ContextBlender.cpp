/*
 * Swaps the default camera that every screen gets for a BlendCamera, which blendCamera hands back
 * typed.
 */
#include "media/ContextBlender.h"

#include "media/BlendCamera.h"

KIV_REGISTER_ENGINE_CLASS(ContextBlender, Context)

ContextBlender::ContextBlender()
{
    delete pCamera;
    pCamera = new BlendCamera;
}

BlendCamera* ContextBlender::blendCamera() const
{
    return static_cast<BlendCamera*>(pCamera);
}
