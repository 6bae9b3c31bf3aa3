#pragma once
// What a playback showed against what the recorded client showed: a viewer
// plays as the recorded player, so the presentation notes both under one
// host UID, the recording's first. Two things are left out of the
// comparison, being no part of what a recording carries: which variant of a
// sound plays (its number, a look drawn from the machine's own generator),
// and the solo player's speech, which only a game on one computer makes (a
// playback is a game type of its own).

#include "support/LockstepWorld.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The entries of that machine from the first-th on, in order, each as its
// kind, ": " and its text.
inline std::vector<std::u16string> shownBy(const RecordingPresentation& presentation, uint32_t hostUID,
                                           size_t first = 0)
{
    std::vector<std::u16string> found;
    auto entry = presentation.shown.find(hostUID);
    if (entry == presentation.shown.end())
        return found;
    for (size_t i = first; i < entry->second.size(); ++i) {
        const RecordingPresentation::Shown& item = entry->second[i];
        std::u16string text = item.text;
        if (item.what == u"sound") {
            if (text == u"speechBeep")
                continue;
            while (!text.empty() && text.back() >= u'0' && text.back() <= u'9')
                text.pop_back();
        }
        found.push_back(item.what + u": " + text);
    }
    return found;
}

// How many entries that machine has shown so far.
inline size_t shownCount(const RecordingPresentation& presentation, uint32_t hostUID)
{
    auto entry = presentation.shown.find(hostUID);
    return entry == presentation.shown.end() ? 0 : entry->second.size();
}
