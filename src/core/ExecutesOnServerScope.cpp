/*
 * Clears the role's bExecutesOnServer and sets bServer false only on a non-server role; the
 * destructor puts the saved flag back if a role still exists.
 */
#include "core/ExecutesOnServerScope.h"

#include "core/ErrorManager.h"
#include "core/ReplicationRole.h"

ExecutesOnServerScope::ExecutesOnServerScope()
{
    ReplicationRole* role = ReplicationRole::current();
    KIV_ASSERT(role!=nullptr);
    bSaved = role->bExecutesOnServer;
    if (!role->isServerRole()) {
        bServer = false;
        role->bExecutesOnServer = false;
    }
}

ExecutesOnServerScope::~ExecutesOnServerScope()
{
    if (ReplicationRole* role = ReplicationRole::current())
        role->bExecutesOnServer = bSaved;
}
