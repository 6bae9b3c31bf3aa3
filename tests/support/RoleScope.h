#pragma once
// Runs code as a network role in tests: the role is the running one for the
// scope, and the previous one comes back at its end.

#include "net/KivNetwork.h"
#include "net/NetRole.h"

// Makes role the running one for the scope, and restores the previous one.
class RoleScope {
public:
    explicit RoleScope(NetRole& role) : previous(NetRole::current()) { KivNetwork::active()->THEROLE = &role; }
    ~RoleScope() { KivNetwork::active()->THEROLE = previous; }
    RoleScope(const RoleScope&) = delete;
    RoleScope& operator=(const RoleScope&) = delete;

private:
    NetRole* previous;
};
