/*
 * Holds the installed ship equipment in a seam that the assembly fills; active reads it back.
 */
#include "world/ShipEquipment.h"

#include "core/Seam.h"

namespace {
Seam<ShipEquipment*> installedEquipment{"ShipEquipment", SeamBase::FilledBy::Assembly};
}  // namespace

ShipEquipment* ShipEquipment::active()
{
    return installedEquipment.get();
}

void ShipEquipment::install(ShipEquipment* equipment)
{
    installedEquipment.fill(equipment);
}
