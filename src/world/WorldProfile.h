#pragma once
// The profile of the player at this computer, as the game application holds
// it: the world keeps the saved lives and the last weapon level there and
// finds the saved games in it. Null while no profile is current (a test).

class ProfileData;

class WorldProfile {
public:
    static ProfileData* current();
    static void setCurrent(ProfileData* profile);
};
