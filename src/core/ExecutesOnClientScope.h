#pragma once
// Fences off server-only work (decisions taken in a tick) inside a lockstep
// body:
//
//     ExecutesOnClientScope scope;
//     if (!scope.bClient) { ...runs on the server only... }
//
// On the server it clears the role's bExecutesOnClient for the scope, so the
// calls the block makes are sent to the clients and the objects it registers
// are announced; NetRandom may not be drawn there. On a client it changes
// nothing and the block is skipped. The flag comes back when the scope ends.

class ExecutesOnClientScope {
public:
    ExecutesOnClientScope();
    ~ExecutesOnClientScope();
    ExecutesOnClientScope(const ExecutesOnClientScope&) = delete;
    ExecutesOnClientScope& operator=(const ExecutesOnClientScope&) = delete;

    bool bSaved = false;
    // True on a client: the guarded block is skipped.
    bool bClient = true;
};
