#include "world/WorldController.h"

#include "net/NetRole.h"
#include "world/MyRootObject.h"

namespace {
WorldController::Maker controllerMaker = nullptr;
}  // namespace

void WorldController::setMaker(Maker maker)
{
    controllerMaker = maker;
}

WorldController::Maker WorldController::maker()
{
    return controllerMaker;
}

WorldController* WorldController::current()
{
    NetRole* role = NetRole::current();
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    return root ? root->controller() : nullptr;
}
