#include "world/ShipEquipment.h"

namespace {
ShipEquipment* installedEquipment = nullptr;
}  // namespace

ShipEquipment* ShipEquipment::active()
{
    return installedEquipment;
}

void ShipEquipment::install(ShipEquipment* equipment)
{
    installedEquipment = equipment;
}
