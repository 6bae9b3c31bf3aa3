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
class SpeechBubble;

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
    // A bubble at a point, flipped left to right when mirrored, appended to
    // the prop layer, with the beep. It stays where it was put.
    void bubbleAt(const Vec3& at, bool mirrored, const std::u16string& text, double seconds);
    // A bubble of a kind (0 or 1: its frame) at a point of the prop layer,
    // flipped left to right when asked, showing text for seconds; no sound.
    SpeechBubble* placeBubble(int kind, const Vec3& at, bool flipped, const std::u16string& text, double seconds);
    // Hands the camera a cue towards point's x and y at the camera's depth.
    void panCamera(const Vec3& point, int easing, double seconds);

    // Whether a cue at cueTime fires in this frame. The clock before the
    // step is kept rather than worked back as time - dt: in floating point
    // that difference can land exactly on a cue's time and lose the cue.
    bool cueAt(double cueTime) const { return cueFires(cueTime, previousTime, time); }
    static bool cueFires(double cueTime, double before, double now) { return before < cueTime && now >= cueTime; }
    // Whether a window rule from start up to (not including) end runs in
    // this frame; in the frame of a cue at start it runs after that cue.
    bool during(double start, double end) const { return time >= start && time < end; }
    // How far a window from start lasting length seconds has come, on the
    // clock taken as a float: not clamped, and clamped to [0, 1].
    float windowProgress(float start, float length) const { return (float(time) - start) / length; }
    float windowClamped(float start, float length) const;

    // A narration of a timeline: at time, the text of key for seconds, its
    // last line on the lowest narration line.
    struct NarrationCue {
        double time;
        int key;
        double seconds;
    };
    // Narrates, in order, each cue of the list that fires in this frame.
    void narrateCues(std::span<const NarrationCue> cues);
    // The star background that fills the view wherever the camera goes,
    // appended to the props (the first prop of every scene that has it).
    void addStarfield();

    // The closing wipe: the root screen's cover closes within a second.
    void closingWipe();
    // The music slides out (over a second unless told) and no music is
    // current afterwards.
    void fadeOutMusic(double seconds = 1.0);
    // Plays stream from its start as the music, unless it plays already.
    void switchMusic(SoundStream* stream);
    // A sound by name, at its own frequency or at a factor of it; the scene's
    // watchers are told.
    // Whether this computer hears the scene: not through the silent copy of
    // a second player at the same computer, which plays the same scenes.
    static bool soundsHere();
    void playSound(const char16_t* name, float frequencyFactor = 0.0f);
    // A sound by name on a client, panned by x at its own frequency.
    void playSoundAt(const char16_t* name, float x);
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
