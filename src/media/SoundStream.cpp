/*
 * Plays music streamed from a file held in memory. The constructor only prepares a deferred
 * MemoryFile; recreateSoundStream loads it and creates the mixer stream, and play and setVolume
 * call it while stream is 0. free stops and releases the stream and unloads the data, and
 * totalStreamBytes follows the file bytes of each created stream.
 */
#include "media/SoundStream.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/KivCore.h"
#include "media/AudioMixer.h"
#include "media/KivAudio.h"
#include "media/SoundChannel.h"

#include <algorithm>

int64_t SoundStream::totalStreamBytes = 0;

SoundStream::SoundStream(int flags, const std::u16string& path)
    : data(MemoryFile::DEFERRED, path), path(path), flags(flags), bUseWad(FileManager::activeOrFail().bUseWad)
{
    if (kivCore && !kivCore->bDeferredLoading)
        recreateSoundStream();
}

SoundStream::~SoundStream()
{
    free();
}

void SoundStream::recreateSoundStream()
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (KivAudio::isSilent() || stream)
        return;
    FileManager& files = FileManager::activeOrFail();
    const bool bWasUsingWad = files.bUseWad;
    files.bUseWad = bUseWad;
    data.load();
    files.bUseWad = bWasUsingWad;
    totalStreamBytes += data.buffer.size;

    stream = mixer->createStream(data.buffer.pData, data.buffer.size, (flags & LOOP) ? AudioMixer::SAMPLE_LOOP : 0);
    if (!stream)
        KivAudio::failAudioCall(mixer->errorCode(),
                                u"pStream=BASS_StreamCreateFile( true, sourceData.block.pData, 0, "
                                u"sourceData.block.size, bassFlags)",
                                KIV_FUNCTION_NAME, __FILE__, __LINE__);
}

void SoundStream::free()
{
    if (stream) {
        totalStreamBytes -= data.buffer.size;
        if (AudioMixer* mixer = KivAudio::activeMixer()) {
            mixer->stop(stream);
            mixer->freeStream(stream);
        }
        stream = 0;
    }
    data.unload();
}

void SoundStream::play(float startFraction)
{
    if (!stream)
        recreateSoundStream();
    AudioMixer* mixer = KivAudio::activeMixer();
    // A stream that is already playing is left alone, so calling play again neither restarts it
    // nor moves its position.
    if (!mixer || (stream && mixer->isActive(stream) == AudioMixer::ACTIVE_PLAYING))
        return;
    // Volume returns to full at once, undoing any fade to 0 that left bSilent set.
    setVolume(1.0f, 0.0);
    bSilent = false;
    mixer->play(stream, true);
    uint64_t length = mixer->getLength(stream);
    // A length of 0 or UINT64_MAX gives no seek; with a length of 1,000,000 and startFraction
    // 0.25, playback jumps to 250,000, and fractions above 1 are capped at the end.
    if (length > 0 && length != UINT64_MAX && startFraction > 0.0f) {
        float fraction = std::min(startFraction, 1.0f);
        mixer->setPosition(stream, uint64_t(float(length) * fraction));
    }
}

void SoundStream::setVolume(float volume, double slideSeconds)
{
    if (!stream)
        recreateSoundStream();
    volume = std::clamp(volume, 0.0f, 1.0f);
    // bSilent tells the mode handler not to save a resume point for a stream faded to 0.
    bSilent = volume == 0.0f;
    SoundChannel::setVoiceVolume(stream, volume, slideSeconds);
}

// Music that could be heard when the device was lost comes back where it
// was; music already faded out stays quiet.
void SoundStream::onKIVmodeChange(int oldMode, int newMode)
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN && stream && mixer) {
        uint64_t length = mixer->getLength(stream);
        // Only a stream that has not stopped, is not silent and has a usable length gets a resume
        // point; otherwise resumeFraction keeps its value.
        if (mixer->isActive(stream) != AudioMixer::ACTIVE_STOPPED && !bSilent && length > 0 && length != UINT64_MAX) {
            double fraction = double(mixer->getPosition(stream)) / double(length);
            resumeFraction = float(std::clamp(fraction, 0.0, 1.0));
        }
        free();
    } else if (oldMode == MODE_PAUSED && newMode == MODE_OK && resumeFraction > 0.0f) {
        play(resumeFraction);
        // Cleared so that a later unpause does not start the music again.
        resumeFraction = 0.0f;
    }
}

void SoundStream::purgeIfUnused()
{
    AudioMixer* mixer = KivAudio::activeMixer();
    // Any state other than ACTIVE_PLAYING frees the stream and its data.
    if (stream && mixer && mixer->isActive(stream) != AudioMixer::ACTIVE_PLAYING)
        free();
}
