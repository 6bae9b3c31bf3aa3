#pragma once
// CollectibleAtom's own collect record: the layout and body of
// Collectible::rpcCollect under the kind's name. Collecting always travels in
// Collectible::rpcCollect; this record is registered so that the class list
// holds it.

#include "world/CollectibleCollectCall.h"

class CollectibleAtomCollectCall : public CollectibleCollectCall {
public:
    KIV_DECLARE_CLASS()
};
