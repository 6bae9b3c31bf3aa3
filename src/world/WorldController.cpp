#include "world/WorldController.h"

#include "net/NetRole.h"
#include "world/MyRootObject.h"

WorldController* WorldController::current()
{
    NetRole* role = NetRole::current();
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    return root ? root->controller() : nullptr;
}
