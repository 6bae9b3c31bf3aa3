#pragma once
// The engine's parts are reached through the one instance of each that is
// active: the engine builds them in order and each becomes active as it is
// built, so a part can use the parts built before it. Tools and tests build
// only the parts they need. Deriving from ActiveInstance<T> makes the newest
// T the active one until it is destroyed.

template <class T>
class ActiveInstance {
public:
    // The active instance, or null while there is none.
    static T* active() { return static_cast<T*>(current); }

protected:
    // The base is kept rather than the T: while this constructor runs, the
    // object is not yet a T.
    ActiveInstance() : previous(current) { current = this; }
    ~ActiveInstance()
    {
        if (current == this)
            current = previous;
    }
    ActiveInstance(const ActiveInstance&) = delete;
    ActiveInstance& operator=(const ActiveInstance&) = delete;

private:
    static inline ActiveInstance* current = nullptr;
    ActiveInstance* previous;
};
