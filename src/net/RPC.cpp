/*
 * Carries a remote call record along two paths. callRemote asks executeRemotely whether the record
 * must go to the peer and sends it if so. executeLocally then runs execute() on this side under
 * the record's own side flags and restores the role's flags afterwards. Both methods read the
 * running role from NetRole::current(), which must be set.
 */
#include "net/RPC.h"

#include "core/ErrorManager.h"
#include "core/KivBase.h"
#include "core/Packet.h"
#include "net/NetRole.h"

KIV_REGISTER_ENGINE_CLASS(RPC, RPC)

void RPC::serializeArgs(Packet& packet)
{
    packet.doPointer2(target);
}

void RPC::describeArgs(PropertyContainer*) {}

bool RPC::acceptsReceived(NetRole&) const
{
    return target != nullptr;
}

bool RPC::executeRemotely() const
{
    NetRole* role = NetRole::current();
    KIV_ASSERT(role!=nullptr);
    bool bClient = !role->bIsServer;
    // A client that starts a server-side record it may not start raises an error, unless it is
    // already inside a body that runs on the server.
    if (!bCallableFromClient && bClient && bExecutesOnServer && !role->bExecutesOnServer) {
        const RuntimeClass* targetClass = target ? target->getRuntimeClass() : nullptr;
        KIV_ERROR(u"Can't call '%s::%s' client-side.", targetClass ? targetClass->name : std::u16string(u"NULL"),
                  getRuntimeClass()->name);
    }
    // A server sends a client-side record unless it is already inside a body that runs on clients,
    // where each client makes the nested call itself.
    if (!bClient && bExecutesOnClient && !role->bExecutesOnClient)
        return true;
    // A client sends a server-bound record it may start, unless it is already inside a server-run
    // body; every other case stays local.
    return bCallableFromClient && bClient && bExecutesOnServer && !role->bExecutesOnServer;
}

void RPC::executeLocally()
{
    NetRole* role = NetRole::current();
    KIV_ASSERT(role!=nullptr);
    if (role->bIsServer ? !bExecutesOnServer : !bExecutesOnClient)
        return;
    // The role's flags are saved in the record and replaced with the record's own, so that calls
    // made by execute() see which body they run inside.
    bSavedServer = role->bExecutesOnServer;
    bSavedClient = role->bExecutesOnClient;
    role->bExecutesOnServer = bExecutesOnServer;
    role->bExecutesOnClient = bExecutesOnClient;
    const bool bLockstep = bExecutesOnServer && bExecutesOnClient;
    if (bLockstep)
        role->enterLockstepBody();
    execute();
    role->bExecutesOnServer = bSavedServer;
    role->bExecutesOnClient = bSavedClient;
    if (bLockstep)
        role->leaveLockstepBody();
}

void RPC::callRemote()
{
    if (executeRemotely())
        NetRole::current()->sendRPC(*this);
    executeLocally();
}
