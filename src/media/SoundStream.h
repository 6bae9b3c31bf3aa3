#pragma once
// A piece of music played from its whole file kept in memory, decoded as it
// plays: looping, started at a fraction of its length, faded, and resumed
// where it was when the engine loses its device and gets it back.
//
// Streams are resources the game-wide resource list owns; they create
// nothing while the engine runs without sound.

#include "core/KivBase.h"
#include "core/MemoryFile.h"

#include <cstdint>
#include <string>

class SoundStream : public KivBase {
public:
    enum Flags {
        LOOP = 1,
    };

    // Loads at once unless the engine defers loading; the file must exist.
    SoundStream(int flags, const std::u16string& path);
    ~SoundStream() override;

    // Creates the mixer's stream, unless there is no sound or it exists.
    void recreateSoundStream();
    // Stops and frees the stream, and unloads the file.
    void free();
    // From the start, at full volume, then moved to startFraction of the
    // length; nothing when it plays already.
    void play(float startFraction);
    // Volume 0 to 1, over slideSeconds or at once; a slide to 0 stops the
    // music when it ends.
    void setVolume(float volume, double slideSeconds);

    void onKIVmodeChange(int oldMode, int newMode) override;
    // Frees the stream when it is not playing.
    void purgeIfUnused() override;

    MemoryFile data;
    // The latest volume set was 0.
    bool bSilent = false;
    // Where the music was, as a fraction of its length, when the device was
    // lost; 0 for nothing to resume.
    float resumeFraction = 0.0f;
    // The mixer's stream; 0 while not created.
    uint32_t stream = 0;
    std::u16string path;
    int32_t flags = 0;
    bool bUseWad = true;

    // The file bytes of every created stream, for the debug overlay.
    static int64_t totalStreamBytes;
};
