/*
 * Clears the role's bExecutesOnClient and sets bClient false only on a server role; the destructor
 * puts the saved flag back if a role still exists.
 */
#include "core/ExecutesOnClientScope.h"

#include "core/ErrorManager.h"
#include "core/ReplicationRole.h"

ExecutesOnClientScope::ExecutesOnClientScope()
{
    ReplicationRole* role = ReplicationRole::current();
    KIV_ASSERT(role!=nullptr);
    bSaved = role->bExecutesOnClient;
    if (role->isServerRole()) {
        bClient = false;
        role->bExecutesOnClient = false;
    }
}

ExecutesOnClientScope::~ExecutesOnClientScope()
{
    if (ReplicationRole* role = ReplicationRole::current())
        role->bExecutesOnClient = bSaved;
}
