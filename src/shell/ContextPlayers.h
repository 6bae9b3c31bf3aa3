#pragma once
// The players of this machine: the list of profiles, the current one marked;
// a click on a row makes it current; Add opens the name entry, Delete (after
// a question) removes the current profile.

#include "shell/ContextMenu.h"

class MenuItemButton;

class ContextPlayers : public ContextMenu {
public:
    // Add stays disabled above this many profiles; Delete below two.
    static constexpr int kMostToAdd = 7;
    static constexpr float kRowLeft = -150.0f;
    static constexpr float kRowRight = 150.0f;
    static constexpr float kFirstRowTop = 150.0f;
    static constexpr float kRowHeight = 30.0f;

    ContextPlayers();

    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The row a point of the screen falls in, or -1: rows include their top
    // edge and exclude their bottom one.
    static int rowAt(const Vec3& point, int rows);

    MenuItemButton* pAddButton = nullptr;
    MenuItemButton* pDeleteButton = nullptr;
};
