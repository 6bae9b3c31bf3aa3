#pragma once
// One short sound effect, decoded whole into the mixer as a sample. It plays
// on channels (SoundChannel): fire and forget through play(), or held by a
// game object. A sound started again sooner than its minimum interval after
// the last start stays silent; each play varies the pitch within a range.
//
// Sounds are resources: the loader registers them and the game-wide resource
// list owns them. They create nothing while the engine runs without sound,
// free their sample when the engine loses its device, and load it again on
// next use.

#include "core/KivBase.h"
#include "core/RuntimeClass.h"
#include "media/AudioMixer.h"

#include <cstdint>
#include <string>

class Sound : public KivBase {
public:
    KIV_DECLARE_CLASS()

    enum Flags {
        LOOP = 1,
    };

    // Loads at once unless the engine defers loading; the file must exist.
    Sound(int flags, int maxPlaybacks, const std::u16string& path);
    ~Sound() override;

    // Loads the sample, unless there is no sound or it is loaded already.
    void recreateSound();
    // Once, at the sound's own frequency varied by the pitch range.
    void play();
    // Once, at a frequency: up to 100 a factor of the sound's own, above
    // that in Hz.
    void playAtFrequency(float frequency);

    void onKIVmodeChange(int oldMode, int newMode) override;
    // Frees the sample when none of its channels exists.
    void purgeIfUnused() override;

    // Engine time, in seconds, of the latest start.
    double lastPlayTime = 0.0;
    // A start sooner than this after the latest one is dropped.
    double minimumInterval = 0.0;
    // The random frequency offset of play(), as a fraction of the own frequency.
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    // The mixer's sample; 0 while not loaded.
    uint32_t sample = 0;
    // Its frequency is the sound's own; its length the decoded bytes.
    AudioMixer::SampleInfo info;
    std::u16string path;
    int32_t flags = 0;
    int32_t maxPlaybacks = 0;
    // Where the file was read from at construction: archives or disk.
    bool bUseWad = true;

    // The decoded bytes of every loaded sample, for the debug overlay.
    static int64_t totalSoundBytes;

private:
    void freeSample();
};
