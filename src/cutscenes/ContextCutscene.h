#pragma once
// The base of every story scene: a screen with a gliding camera, a prop
// layer drawn through that camera, and a text layer on top that stays put,
// holding three narration lines at the bottom of the screen. A scene's
// constructor fills the prop layer; its tickContents is the timeline, which
// fires cues at fixed times on the scene clock and ends with KivBase::tick.
//
// A cue at time T fires in the one frame whose step reaches T: the clock was
// below T before the step and is at or past it after (see cueAt). So a cue at
// 0 never fires, and a long step fires several cues in one frame, in order.

#include "media/ContextBlender.h"
#include "media/Vec3.h"

#include <span>
#include <string>

class MessengerLine;
class Renderable;
class SoundStream;

class ContextCutscene : public ContextBlender {
public:
    ContextCutscene();

    // Notes where the clock stood before this frame's step, then steps.
    void tick(double time, double dt) override;
    // Switches to the scene's music, unless it has none or it plays already.
    void onActivate(bool first) override;

    // Shows a text of one to three lines ('|' between lines) on the narration
    // lines. firstLine 0 puts the last line on the lowest line; another value
    // names the line of the first one. More lines than there are ends the
    // program with "Unknown messenger.".
    void narrate(int firstLine, const std::u16string& text, double seconds);
    // One line on narration line 1 (lowest), 2 or 3.
    void narratorHelper(int messenger, const std::u16string& text, double seconds);
    // A bubble beside the speaker, 20 up and 20 aside (left when mirrored, and
    // then flipped); nothing without a speaker.
    void speechBubble(bool mirrored, const std::u16string& text, double seconds);
    // Hands the camera a cue towards point's x and y at the camera's depth.
    void panCamera(const Vec3& point, int easing, double seconds);

    // Whether a cue at cueTime fires in this frame. The clock before the
    // step is kept rather than worked back as time - dt: in floating point
    // that difference can land exactly on a cue's time and lose the cue.
    bool cueAt(double cueTime) const { return cueFires(cueTime, previousTime, time); }
    static bool cueFires(double cueTime, double before, double now) { return before < cueTime && now >= cueTime; }

    // A narration of a timeline: at time, the text of key for seconds, its
    // last line on the lowest narration line.
    struct NarrationCue {
        double time;
        int key;
        double seconds;
    };
    // Narrates, in order, each cue of the list that fires in this frame.
    void narrateCues(std::span<const NarrationCue> cues);
    // Plays a sound once, at its own pitch.
    void playSound(const char16_t* name);
    // The star background that fills the view wherever the camera goes,
    // appended to the props (the first prop of every scene that has it).
    void addStarfield();

    // The closing wipe: the root screen's cover closes within a second.
    void closingWipe();
    // The music slides out over a second and no music is current afterwards.
    void fadeOutMusic();
    // The text of a key in the current language.
    static std::u16string text(int stringId);

    SoundStream* pMusic = nullptr;
    KivBase* pProps = nullptr;
    Context* pTextLayer = nullptr;
    Renderable* pSpeaker = nullptr;
    MessengerLine* pMessengerLines[3] = {};
    // The scene clock before this frame's step.
    double previousTime = 0.0;

    // How far the narration lines stand apart is the large font's height + 2.
    static constexpr int kLowestLineAboveBottom = 30;
    static constexpr float kBubbleOffset = 20.0f;
};
