#pragma once
// A place where a lower layer reaches a higher one: an object of an
// interface that the higher layer made, or a function it gave. The
// program's one assembly (src/shell/GameAssembly.cpp) fills the seams that
// last the whole run, among them how the engine's services are found while
// they live; a game fills its own while it runs and puts back what stood
// before.
//
// Every seam stands in one list, so that a test can ask each whether it is
// filled once the program has started, and whether it holds again what it
// held before a game once that game has ended. A seam kept in a plain
// static variable would escape that list: keep each one in a Seam.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

class SeamBase {
public:
    // Who fills the seam, and for how long.
    enum class FilledBy {
        // assembleGame(), before the engine starts, until disassembleGame().
        Assembly,
        // A game, while it runs; it puts back what stood before.
        EachGame,
        // Nothing in the program: a watcher for tools and tests.
        Nobody,
    };

    SeamBase(const char* name, FilledBy filledBy);
    virtual ~SeamBase();
    SeamBase(const SeamBase&) = delete;
    SeamBase& operator=(const SeamBase&) = delete;

    virtual bool filled() const = 0;
    // What the seam holds, to compare with what it held before: the
    // object's or the function's address; for a function object, which
    // filling of the seam it came from.
    virtual std::uintptr_t held() const = 0;

    // Every seam of the program, in no particular order.
    static const std::vector<const SeamBase*>& all();

    const char* const name;
    const FilledBy filledBy;
};

// A seam holding a T: an object pointer, a function pointer or a
// std::function, empty until filled.
template <class T>
class Seam final : public SeamBase {
public:
    using SeamBase::SeamBase;

    void fill(T filling)
    {
        value = std::move(filling);
        ++fillingNumber;
    }
    const T& get() const { return value; }

    bool filled() const override { return static_cast<bool>(value); }
    std::uintptr_t held() const override
    {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<std::uintptr_t>(value);
        else
            return filled() ? fillingNumber : 0;
    }

private:
    T value{};
    std::uintptr_t fillingNumber = 0;
};
