/*
 * Registers the root's class as spawnable, exposes the running role's object UID counter as an
 * editable property, and sends deletes through a call aimed at this root.
 */
#include "net/NetRoleState.h"

#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "net/NetDeleteCall.h"
#include "net/NetRole.h"
#include "net/SpawnableClasses.h"

KIV_REGISTER_GAME_CLASS(NetRoleState, KivBase, 0x88351bba)
KIV_SPAWNABLE(NetRoleState)

void NetRoleState::addPropertiesTo(PropertyContainer* parent)
{
    KivBase::addPropertiesTo(parent);
    // With no running role there is no counter to bind, so the property is left out.
    if (NetRole* role = NetRole::current())
        parent->addChild(new PropertyInt(u"THEROLE->nextObjectUID", Property::UNSIGNED_INT, &role->nextObjectUID));
}

void NetRoleState::netDelete(KivBase* object)
{
    NetDeleteCall call;
    call.target = this;
    call.object = object;
    call.callRemote();
}
