#pragma once
// Base of every object that can say what class it is: tree objects, remote-call
// records and the engine's parts. The class record names the class on the wire
// and in save games (by its index) and in the log (by its name).

class RuntimeClass;

class RuntimeObject {
public:
    virtual const RuntimeClass* getRuntimeClass() const = 0;
    virtual ~RuntimeObject() = default;

    // True when this object's record is the given one or one of its registered parents.
    bool isKindOf(const RuntimeClass* record) const;
};
