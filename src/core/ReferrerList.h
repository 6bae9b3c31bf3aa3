#pragma once
// The list of weak references that point at an object, embedded in it.

#include "core/BasicLink.h"

class ReferrerList : public BasicLink {
public:
    ReferrerList() = default;
    ~ReferrerList() override;

    // Clears every link still pointing here; each link's owner hears of it.
    void clearLinks();
};
