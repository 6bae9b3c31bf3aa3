#pragma once
// A registered object that holds one replicated pointer to another object.

#include "core/KivBase.h"

class KivBasePointer : public KivBase {
public:
    KIV_DECLARE_CLASS()

    // The children, then the pointer by its UID.
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer* parent) override;

    KivBase* pObject = nullptr;
};
