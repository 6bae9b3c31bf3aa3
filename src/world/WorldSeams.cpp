// The installed services of the world: set by the layers above at start.
#include "world/ControlSource.h"
#include "world/ShipEquipment.h"
#include "world/WorldController.h"
#include "world/WorldOverlay.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

namespace {
// These are plain file-local pointers that start as null. Each getter reports null until its
// install or set call has run. Each setter replaces the old value and leaves the object it pointed
// to alone.
WorldPresentation* installedPresentation = nullptr;
ControlSource* installedControls = nullptr;
ShipEquipment* installedEquipment = nullptr;
WorldController::Maker controllerMaker = nullptr;
WorldOverlay::Maker pauseMaker = nullptr;
ChatLine::Maker chatMaker = nullptr;
ProfileData* currentProfile = nullptr;
}  // namespace

WorldPresentation* WorldPresentation::active()
{
    return installedPresentation;
}

void WorldPresentation::install(WorldPresentation* presentation)
{
    // Installing null is accepted; active() then reports no presentation again.
    installedPresentation = presentation;
}

ControlSource* ControlSource::active()
{
    return installedControls;
}

void ControlSource::install(ControlSource* source)
{
    installedControls = source;
}

ShipEquipment* ShipEquipment::active()
{
    return installedEquipment;
}

void ShipEquipment::install(ShipEquipment* equipment)
{
    installedEquipment = equipment;
}

void WorldController::setMaker(Maker maker)
{
    // Only the function pointer is stored. The maker runs only when a caller invokes the pointer
    // it gets back.
    controllerMaker = maker;
}

WorldController::Maker WorldController::maker()
{
    return controllerMaker;
}

void WorldOverlay::setPauseMenuMaker(Maker maker)
{
    pauseMaker = maker;
}

WorldOverlay::Maker WorldOverlay::pauseMenuMaker()
{
    return pauseMaker;
}

void ChatLine::setMaker(Maker maker)
{
    chatMaker = maker;
}

ChatLine::Maker ChatLine::maker()
{
    return chatMaker;
}

ProfileData* WorldProfile::current()
{
    return currentProfile;
}

void WorldProfile::setCurrent(ProfileData* profile)
{
    // The pointer is held as given and ownership stays with the caller. The profile must therefore
    // outlive its use here, or be replaced with null first.
    currentProfile = profile;
}
