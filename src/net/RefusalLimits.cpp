#include "net/RefusalLimits.h"

bool LogLineLimiter::admit(double now)
{
    if (!isLineDue(now)) {
        ++heldBack;
        return false;
    }
    lastLine = now;
    return true;
}

bool LogLineLimiter::admitHeldBackCount(double now)
{
    if (heldBack == 0 || !isLineDue(now))
        return false;
    lastLine = now;
    return true;
}

int32_t LogLineLimiter::takeHeldBack()
{
    return std::exchange(heldBack, 0);
}

bool ReplyLimiter::admit(const NetAddress& source, double now)
{
    forgetAnsweredBefore(now - kInterval);
    uint64_t key = keyOf(source);
    if (answeredKeys.contains(key) || answered.size() >= kMaxSources)
        return false;
    answered.emplace_back(key, now);
    answeredKeys.insert(key);
    return true;
}

uint64_t ReplyLimiter::keyOf(const NetAddress& source)
{
    return uint64_t(source.getIP()) << 16 | source.getPort();
}

void ReplyLimiter::forgetAnsweredBefore(double time)
{
    // The table is in the order of the answers, so the old ones are in front.
    while (!answered.empty() && answered.front().second <= time) {
        answeredKeys.erase(answered.front().first);
        answered.pop_front();
    }
}
