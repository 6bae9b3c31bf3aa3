/*
 * Keeps a stack of screens as its children, the last child being the top screen. Each tick it
 * removes finished screens, sets the quit flag when none is left, and activates a new top. It then
 * ticks the pointer and fade layers and the top screen, and reads Escape and the skip keys.
 * Drawing covers only the top screen, then its pointer, the fade layer and the frame rate. Escape
 * on a screen that asks first appends a confirmation screen from the seam; that screen writes its
 * answer into confirmAnswer, which the next ticks read.
 */
#include "engine/ContextManager.h"

#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/ResourceManager.h"
#include "core/Seam.h"
#include "core/TimeKeeper.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "engine/MousePointer.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/PointerDispatcher.h"
#include "media/TextAlignment.h"
#include "text/Language.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(ContextManager, Context)

namespace {

// Filled by the assembly through setConfirmationMaker; askBeforeEscaping asserts it is set before
// using it.
Seam<ContextManager::ConfirmationMaker> confirmationMaker{"ContextManager::confirmationMaker",
                                                          SeamBase::FilledBy::Assembly};

// The shown rate changes at most eight times a second, so that it can be read.
constexpr double kFrameRateRefreshSeconds = 0.125;
constexpr uint32_t kFrameRateColour = 0xFFFFFFFF;

}  // namespace

void ContextManager::setConfirmationMaker(ConfirmationMaker maker)
{
    confirmationMaker.fill(maker);
}

ContextManager::ContextManager()
    : pPointerLayer(new Context), pMousePointer(new MousePointer), pFadeLayer(new Context),
      pFadingOverlay(new FadingOverlay)
{
    // The layers are kept apart and are not the manager's children, so topScreen, the last child,
    // is never one of them.
    pPointerLayer->addChild(pMousePointer);
    pFadeLayer->addChild(pFadingOverlay);
}

ContextManager::~ContextManager()
{
    delete pPointerLayer;
    delete pFadeLayer;
    // Removes the screens that are left, last first, without deleting them.
    while (pLastChild)
        removeChild(static_cast<KivBase*>(pLastChild));
}

Context* ContextManager::topScreen() const
{
    return static_cast<Context*>(getLastChild());
}

// Only the top screen can be under the pointer.
KivBase* ContextManager::pickObject(int& skip)
{
    Context* top = topScreen();
    return top ? top->pickObject(skip) : nullptr;
}

void ContextManager::tickContents(double, double)
{
    // Closing runs first, so a screen finished last tick is gone before the new top is chosen and
    // activated.
    closeFinishedScreens();
    if (!topScreen()) {
        bQuit = true;
        return;
    }
    activateTopScreen();
    if (pTopScreen->pPointerSprite)
        pTopScreen->pPointerSprite->tick(time, dt);
    pPointerLayer->tickFrame(time, dt);
    pFadeLayer->tickFrame(time, dt);
    pTopScreen->tickFrame(time, dt);
    if (pTopScreen->bEscapable)
        handleEscapeAndSkipKeys();
    // −1 means no answer is pending. An answer of 0 finishes the screen below the top, the one
    // that asked, and the reset to −1 makes that happen only once.
    if (confirmAnswer == 0) {
        if (auto* asking = static_cast<Context*>(static_cast<KivBase*>(pTopScreen->pPrev)))
            asking->bFinished = true;
        confirmAnswer = -1;
    }
}

void ContextManager::closeFinishedScreens()
{
    // Several finished screens can close in one tick, top first, until the top is one still
    // running.
    while (Context* top = topScreen()) {
        if (!top->bFinished)
            break;
        removeChild(top);
        top->onClose(true);
        resetHover();
        // Clearing the active screen makes activateTopScreen activate the next top without calling
        // onClose(false) on the screen just closed, which may have been deleted.
        pActiveScreen = nullptr;
        // A screen without bDeleteWhenClosed is removed but not deleted.
        if (top->bDeleteWhenClosed)
            delete top;
    }
}

void ContextManager::activateTopScreen()
{
    pTopScreen = topScreen();
    // The same top as the last activation needs nothing.
    if (pTopScreen == pActiveScreen)
        return;
    // The screen that was active is now covered, for example by a confirmation screen, so it gets
    // onClose(false) rather than a real close.
    if (pActiveScreen)
        pActiveScreen->onClose(false);
    resetHover();
    // The flag is true only on the first activation, so a screen uncovered later is told it is
    // being reactivated.
    pTopScreen->onActivate(pTopScreen->bFirstActivation);
    pTopScreen->bFirstActivation = false;
    pFadingOverlay->wipeTarget = 0.0f;
    pActiveScreen = pTopScreen;
}

void ContextManager::handleEscapeAndSkipKeys()
{
    KivInput* input = KivInput::active();
    if (!input)
        return;
    if (input->isNewlyPressed(KivInput::kKeyEscape)) {
        if (pTopScreen->bConfirmEscape)
            askBeforeEscaping();
        else
            pTopScreen->bFinished = true;
    }
    // Either of the two skip keys or any pointer press ends a skippable screen.
    if (pTopScreen->bSkippable &&
        (input->isNewlyPressed(skipKeys[0]) || input->isNewlyPressed(skipKeys[1]) || input->isAnyPointerDown()))
        pTopScreen->bFinished = true;
}

void ContextManager::askBeforeEscaping()
{
    KIV_ASSERT(confirmationMaker.get()!=nullptr);
    Language* language = Language::active();
    // The confirmation screen becomes the new top, so the next tick activates it, covers the
    // asking screen, and lets the answer arrive through confirmAnswer.
    appendChild(confirmationMaker.get()(language->getText(STR_CONFIRM), language->getText(STR_YES),
                                  language->getText(STR_NO), &confirmAnswer));
}

void ContextManager::resetHover()
{
    if (PointerDispatcher* dispatcher = PointerDispatcher::active())
        dispatcher->setHover(nullptr);
}

void ContextManager::renderContents()
{
    Context* top = topScreen();
    if (!top)
        return;
    top->renderFrame();
    // The pointer is drawn only for a screen that wants it, and only while the window has focus or
    // there is no kiv. The screen's own sprite replaces the shared pointer layer.
    if (top->bShowMousePointer && (!kiv || kiv->bWindowHasFocus)) {
        if (top->pPointerSprite)
            top->pPointerSprite->render();
        else
            pPointerLayer->renderFrame();
    }
    // The fade layer is drawn over the screen and the pointer.
    pFadeLayer->renderFrame();
    renderFrameRate(*top);
}

// Against the top right corner of the design screen, right-aligned.
void ContextManager::renderFrameRate(const Context& top)
{
    if (!bShowFrameRate || top.bHideFrameRate || !kiv || !kiv->pTimeKeeper)
        return;
    ResourceManager* resources = ResourceManager::active();
    auto* font = resources ? dynamic_cast<FontQuad*>(resources->find(false, frameRateFont)) : nullptr;
    if (!font)
        return;
    const double now = kiv->pTimeKeeper->getTime();
    // With now at 10.0, the rate is read and then held until now passes 10.125.
    if (now > nextFrameRateUpdate) {
        nextFrameRateUpdate = now + kFrameRateRefreshSeconds;
        shownFrameRate = float(kiv->fps);
    }
    // Two units in from the top right corner: a 640 by 480 design screen gives (318, 238), with
    // integer halving for odd sizes.
    const Vec3 corner{float(KivGraphics::activeDesignWidth() / 2 - 2), float(KivGraphics::activeDesignHeight() / 2 - 2),
                      0.0f};
    font->drawText(corner, kFrameRateColour, TextAlignment::RIGHT | TextAlignment::NO_CACHE,
                   formatString(u"%.1lf", double(shownFrameRate)));
}
