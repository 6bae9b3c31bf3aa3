/*
 * Implements the three limiters. LogLineLimiter lets one line a second through and counts the rest
 * for the next line. SecondBudget counts events in a window that restarts at the first event a
 * second or more after the last start. ReplyLimiter keeps each answered source for a second in a
 * deque in answer order, with a set for lookup.
 */
#include "net/RefusalLimits.h"

#include "core/FormatString.h"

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

std::optional<std::u16string> LogLineLimiter::line(double now, const std::function<std::u16string()>& makeLine)
{
    if (!admit(now))
        return std::nullopt;
    std::u16string text = makeLine();
    // The count rides on the admitted line and is reset, so each held-back event is reported once.
    if (int32_t count = takeHeldBack())
        text += formatString(u" (%d more like it left out of the log)", count);
    return text;
}

std::optional<std::u16string> LogLineLimiter::heldBackLine(double now, std::u16string_view what)
{
    if (!admitHeldBackCount(now))
        return std::nullopt;
    return formatString(u"%d more %s left out of the log", takeHeldBack(), std::u16string(what));
}

void SecondBudget::take(double now)
{
    if (isNewSecond(now)) {
        secondStart = now;
        taken = 0;
    }
    ++taken;
}

bool ReplyLimiter::admit(const NetAddress& source, double now)
{
    forgetAnsweredBefore(now - kInterval);
    uint64_t key = keyOf(source);
    // A full table refuses even an unseen source until entries expire: with 256 sources answered
    // in the last second, a 257th gets nothing.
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
