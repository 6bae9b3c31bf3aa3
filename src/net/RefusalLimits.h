#pragma once
// Limits on what datagrams may cost a host. A stranger can send refusable
// datagrams as fast as its line allows, and from as many spoofed source
// addresses as it likes: a line in the log for each would fill the disk, and
// an answer sent back for each would make us a reflector that floods whoever
// the sources name.

#include "core/NetAddress.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

// One log line a second for one kind of event; the events held back are
// counted, so that the next line can say how many there were.
class LogLineLimiter {
public:
    static constexpr double kInterval = 1.0;

    // One more event at time now: true when its line may be written (it is
    // then the line of this second), false when it is held back.
    bool admit(double now);
    // True when events were held back and a second has passed since the last
    // line: their count may go now as a line of its own (which it becomes).
    bool admitHeldBackCount(double now);
    // The events held back since the last line that went; zero afterwards.
    int32_t takeHeldBack();
    // One more event at time now: the line makeLine makes, with the count of
    // the events held back before it, when it may go; none when it is held
    // back (makeLine does not run then).
    std::optional<std::u16string> line(double now, const std::function<std::u16string()>& makeLine);
    // "N more <what> left out of the log", once events were held back and no
    // line of their kind has gone for a second; none otherwise.
    std::optional<std::u16string> heldBackLine(double now, std::u16string_view what);

private:
    bool isLineDue(double now) const { return now - lastLine >= kInterval; }

    double lastLine = std::numeric_limits<double>::lowest();
    int32_t heldBack = 0;
};

// At most a number of events in each second, counted from the first event
// of the second: answers in total, whatever their sources.
class SecondBudget {
public:
    explicit SecondBudget(int32_t perSecond) : perSecond(perSecond) {}

    // Whether the events of the second at time now have all been taken.
    bool isSpent(double now) const { return !isNewSecond(now) && taken >= perSecond; }
    // One event at time now.
    void take(double now);

private:
    static constexpr double kInterval = 1.0;

    bool isNewSecond(double now) const { return now - secondStart >= kInterval; }

    int32_t perSecond;
    double secondStart = std::numeric_limits<double>::lowest();
    int32_t taken = 0;
};

// At most one answer a second to each source address, kept in a table of
// bounded size. A source is remembered for a second after its answer; when
// the table is full of sources answered within the last second, a new one
// gets no answer either. So a flood from any number of sources costs a fixed
// amount of memory and at most kMaxSources answers a second.
class ReplyLimiter {
public:
    static constexpr double kInterval = 1.0;
    static constexpr size_t kMaxSources = 256;

    // Whether source may be answered at time now; when it may, the answer is
    // taken to have gone.
    bool admit(const NetAddress& source, double now);
    // The sources answered within the last second, as of the last admit.
    size_t size() const { return answered.size(); }

private:
    static uint64_t keyOf(const NetAddress& source);
    void forgetAnsweredBefore(double time);

    // Oldest answer first, with its time.
    std::deque<std::pair<uint64_t, double>> answered;
    std::unordered_set<uint64_t> answeredKeys;
};
