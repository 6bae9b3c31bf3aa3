/*
 * Saves the current role's bExecutesOnClient on construction and, on a server, clears both it and
 * bClient. The destructor restores the saved value if a role is current then.
 */
#include "net/ExecutesOnClientScope.h"

#include "engine/ErrorManager.h"
#include "net/NetRole.h"

ExecutesOnClientScope::ExecutesOnClientScope()
{
    NetRole* role = NetRole::current();
    KIV_ASSERT(role!=nullptr);
    bSaved = role->bExecutesOnClient;
    if (role->bIsServer) {
        bClient = false;
        role->bExecutesOnClient = false;
    }
}

ExecutesOnClientScope::~ExecutesOnClientScope()
{
    if (NetRole* role = NetRole::current())
        role->bExecutesOnClient = bSaved;
}
