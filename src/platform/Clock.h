#pragma once
// The clocks the engine measures time with. The real one reads the system;
// tests inject a ManualClock and move time themselves.

#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;

    // A high-resolution counter that never runs backwards, and its rate.
    virtual int64_t counter() const = 0;
    virtual int64_t counterFrequency() const = 0;

    // The system clock in whole milliseconds, 64-bit so that it never wraps.
    virtual int64_t milliseconds() const = 0;
};
