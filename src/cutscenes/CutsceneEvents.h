#pragma once
// What the story scenes tell whoever watches them: each narration line,
// speech bubble, camera cue, sound, music change, wipe and timed prop as it
// happens. The scene runner prints them; the game installs no listener.

#include <functional>
#include <string>
#include <string_view>

class CutsceneEvents {
public:
    // kind is "narration", "bubble", "cue", "shake" (the camera's), "sound",
    // "music", "title" (the end titles), "wipe", "prop" (a prop a timeline
    // adds or removes) or "finish" (a scene's end, as its player closes it);
    // detail says what; time is the scene's clock.
    using Listener = std::function<void(double time, std::string_view kind, const std::u16string& detail)>;
    static void setListener(Listener listener);
    static void tell(double time, std::string_view kind, const std::u16string& detail);

    // The closing wipe lives with the root screen above the scenes; its owner
    // installs how to move its target (1 covers the screen, 0 uncovers it).
    using Wipe = std::function<void(float target)>;
    static void setWipe(Wipe wipe);
    static void wipe(double time, float target);
};
