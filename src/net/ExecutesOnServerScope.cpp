/*
 * Saves the current role's bExecutesOnServer, clears it (and bServer) when that role is not the
 * server, and restores it on destruction if a role is still current.
 */
#include "net/ExecutesOnServerScope.h"

#include "engine/ErrorManager.h"
#include "net/NetRole.h"

ExecutesOnServerScope::ExecutesOnServerScope()
{
    NetRole* role = NetRole::current();
    KIV_ASSERT(role!=nullptr);
    bSaved = role->bExecutesOnServer;
    if (!role->bIsServer) {
        bServer = false;
        role->bExecutesOnServer = false;
    }
}

ExecutesOnServerScope::~ExecutesOnServerScope()
{
    if (NetRole* role = NetRole::current())
        role->bExecutesOnServer = bSaved;
}
