#pragma once
// The current profile's 13 career medals, each with how often it was won;
// the keys move between the medals.

#include "shell/ContextMenu.h"

class MedalsDisplay;

class ContextCareerMedals : public ContextMenu {
public:
    ContextCareerMedals();

    // By medal index.
    MedalsDisplay* pMedals[13] = {};
};
