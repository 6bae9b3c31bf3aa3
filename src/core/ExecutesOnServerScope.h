#pragma once
// Fences off client-only work (effects, sounds, local screens) inside a
// lockstep body:
//
//     ExecutesOnServerScope scope;
//     if (!scope.bServer) { ...runs on clients only... }
//
// On a client it clears the role's bExecutesOnServer for the scope, so the
// block can neither draw NetRandom nor start a both-sides call; on the server
// it changes nothing and the block is skipped. The flag comes back when the
// scope ends.

class ExecutesOnServerScope {
public:
    ExecutesOnServerScope();
    ~ExecutesOnServerScope();
    ExecutesOnServerScope(const ExecutesOnServerScope&) = delete;
    ExecutesOnServerScope& operator=(const ExecutesOnServerScope&) = delete;

    bool bSaved = false;
    // True on the server: the guarded block is skipped.
    bool bServer = true;
};
