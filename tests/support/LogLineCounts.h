#pragma once
// What the log says of one kind of line that goes through the one-line-a-
// second limiter: how many of its lines went, and how many events it counted
// as left out, both in the suffix of a line that went ("(N more like it left
// out of the log)") and in the lines of their own ("N more <what> left out
// of the log").

#include <cstdlib>
#include <string>
#include <vector>

struct KindInLog {
    int written = 0;
    int leftOut = 0;
    // Whether the count of the events left out went as a line of its own.
    bool bCountLine = false;
};

// The number that stands right before marker in text, or 0.
inline int numberBefore(const std::string& text, const std::string& marker)
{
    const size_t at = text.find(marker);
    if (at == std::string::npos)
        return 0;
    size_t start = at;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    return std::atoi(text.substr(start, at - start).c_str());
}

// texts are the log's texts (logTexts), line a part of every line of the
// kind, heldBack the what of its count lines.
inline KindInLog kindInLog(const std::vector<std::string>& texts, const std::string& line, const std::string& heldBack)
{
    KindInLog kind;
    const std::string countLine = " more " + heldBack + " left out of the log";
    for (const std::string& text : texts) {
        if (text.find(line) != std::string::npos) {
            ++kind.written;
            kind.leftOut += numberBefore(text, " more like it left out of the log)");
        }
        if (const int count = numberBefore(text, countLine)) {
            kind.leftOut += count;
            kind.bCountLine = true;
        }
    }
    return kind;
}
