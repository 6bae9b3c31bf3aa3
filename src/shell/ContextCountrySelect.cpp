/*
 * Lets the player set the home location by clicking or dragging on a world map, while a crosshair
 * replaces the mouse pointer over it. The constructor builds the country selector, the map with
 * its pin, the crosshair, the hint viewer, and the Cancel and Finish buttons. Each tick,
 * tickContents enables Finish and turns a pointer press on the map into a latitude and longitude
 * written into the configuration's homeLocation. placePinAtHome reads homeLocation each time it is
 * called, so the pin follows each change this page sees, whether from the map or from the
 * selector.
 */
#include "shell/ContextCountrySelect.h"

#include "app/GameConfiguration.h"
#include "core/ResourceManager.h"
#include "media/FontQuad.h"
#include "media/KivInput.h"
#include "media/Skin.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCountrySelector.h"
#include "shell/MenuPage.h"
#include "shell/MessageViewer.h"
#include "shell/ShellServices.h"
#include "shell/WorldMap.h"

namespace {

// Only the map's construction uses this; the pointer conversion in tickContents divides by the
// map's postScale instead.
constexpr float kMapScale = 0.8f;
// Within about 0.8 degrees of latitude 0, longitude 0: not a place.
constexpr float kUnspecifiedCosine = 0.9999f;

}  // namespace

ContextCountrySelect::ContextCountrySelect()
{
    MenuPage::prepare(*this);
    using MenuPage::text;
    pCountryItem = new MenuItemCountrySelector(0.0f, float(edgeY), 0.0f, text(STR_SELECTYOURCOUNTRY),
                                               text(STR_SELECTYOURCOUNTRYHINT));
    addMenuItem(pCountryItem);
    pWorldMap = new WorldMap(0.0f, 0.0f, 0.0f, kMapScale, 0);
    addChild(pWorldMap);
    // This must come after the map exists, because placePinAtHome calls into pWorldMap.
    placePinAtHome();
    pCrosshair = new Renderable;
    pCrosshair->setSkin(static_cast<Skin*>(ResourceManager::active()->find(true, u"crosshair:0")));
    addChild(pCrosshair);
    auto* viewer = new MessageViewer;
    viewer->position = {0.0f, 2.0f * float(MenuPage::font(u"fontMedium")->fontHeight) - 200.0f, 0.0f};
    viewer->addMessage(text(STR_WORLDMAPHINT1));
    viewer->addMessage(text(STR_WORLDMAPHINT2));
    addChild(viewer);
    MenuPage::addBackButton(*this, STR_CANCEL);
    pFinishButton = new MenuItemButton(305.0f, -float(edgeY), 0.0f, text(STR_FINISH), u"");
    pFinishButton->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(pFinishButton);
}

void ContextCountrySelect::placePinAtHome()
{
    // With no configuration the pin stays wherever WorldMap first put it.
    if (const GameConfiguration* c = shellServices().pConfiguration)
        pWorldMap->placePin(c->homeLocation[0], c->homeLocation[1], c->homeLocation[2]);
}

bool ContextCountrySelect::isPointerOnMap() const
{
    return pWorldMap->isPointInside(pointerPosition);
}

void ContextCountrySelect::tickContents(double time, double dt)
{
    // With no configuration Finish stays disabled and map presses change nothing. For example,
    // homeLocation z = -1 gives -z = 1 > 0.9999, so Finish stays disabled.
    GameConfiguration* c = shellServices().pConfiguration;
    // (0, 0, -1) is latitude 0, longitude 0.
    pFinishButton->bDisabled = !c || -c->homeLocation[2] > kUnspecifiedCosine;

    ContextMenu::tickContents(time, dt);

    const bool bOnMap = isPointerOnMap();
    pCrosshair->setPosition({pointerPosition.x, pointerPosition.y, 0.0f});
    // Over the map the crosshair shows and the system pointer hides; off the map it is the other
    // way round.
    pCrosshair->bHidden = !bOnMap;
    bShowMousePointer = !bOnMap;
    KivInput* input = KivInput::active();
    // This runs on every frame in which isAnyPointerDown reports true, so holding the pointer down
    // while moving keeps re-setting the location.
    if (c && bOnMap && input && input->isAnyPointerDown()) {
        const float scale = pWorldMap->postScale.x;
        // u and v are offsets from the map's position in unscaled skin pixels. The formula below
        // treats that position as the map's centre.
        const float u = (pointerPosition.x - pWorldMap->position.x) / scale;
        const float v = (pointerPosition.y - pWorldMap->position.y) / scale;
        const float halfWidth = pWorldMap->pSkin->width / 2.0f;
        const float halfHeight = pWorldMap->pSkin->height / 2.0f;
        // Latitude scales v over the half height to ±90, and longitude scales u over the half
        // width to ±180. On a 1024×512 skin, u = 512 gives longitude 180 and v = 128 gives
        // latitude 45.
        locationVector(v / halfHeight * 90.0f, u / halfWidth * 180.0f, c->homeLocation);
        placePinAtHome();
    }
    // A country choice may have changed homeLocation, so the pin is placed from it again.
    if (pCountryItem->bClicked) {
        pCountryItem->bClicked = false;
        placePinAtHome();
    }
    // Finish closes the page and records in the configuration that the network wizard is done.
    if (pFinishButton->bClicked) {
        pFinishButton->bClicked = false;
        bFinished = true;
        if (c)
            c->bNetworkWizardDone = true;
    }
}
