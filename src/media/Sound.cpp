/*
 * Loads a sound file into the mixer as a decoded sample and plays it through short-lived
 * SoundChannel objects. play, playAtFrequency and the channel itself reload whenever sample is 0,
 * so a sample freed on device loss or by purgeIfUnused comes back on next use. totalSoundBytes
 * tracks the decoded length of each loaded sample.
 */
#include "media/Sound.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/MemoryFile.h"
#include "media/KivAudio.h"
#include "media/SoundChannel.h"

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(Sound, KivBase)

int64_t Sound::totalSoundBytes = 0;

Sound::Sound(int flags, int maxPlaybacks, const std::u16string& path)
    : path(path), flags(flags), maxPlaybacks(maxPlaybacks), bUseWad(FileManager::activeOrFail().bUseWad)
{
    if (kivCore && !kivCore->bDeferredLoading)
        recreateSound();
    else
        FileManager::activeOrFail().verifyFile(path);
}

Sound::~Sound()
{
    freeSample();
}

void Sound::recreateSound()
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (KivAudio::isSilent() || sample)
        return;
    // Read from where the sound was made, whatever the archives say now.
    FileManager& files = FileManager::activeOrFail();
    const bool bWasUsingWad = files.bUseWad;
    // The file is read with the archive setting saved at construction, and the global setting is
    // put back straight after so that other loads see it unchanged.
    files.bUseWad = bUseWad;
    MemoryFile file(0, path);
    files.bUseWad = bWasUsingWad;

    uint32_t loadFlags = ((flags & LOOP) ? AudioMixer::SAMPLE_LOOP : 0) | AudioMixer::SAMPLE_OVER_POS |
                         AudioMixer::SAMPLE_VAM;
    // A negative maxPlaybacks is passed as 0.
    sample = mixer->loadSample(file.buffer.pData, file.buffer.size, uint32_t(std::max(maxPlaybacks, 0)), loadFlags);
    if (!sample)
        KivAudio::failAudioCall(mixer->errorCode(),
                                u"pSample=BASS_SampleLoad( true, f.block.pData, 0, f.block.size, savedMaxPlaybacks, "
                                u"bassFlags| BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM )",
                                KIV_FUNCTION_NAME, __FILE__, __LINE__);
    info = AudioMixer::SampleInfo{};
    if (!mixer->getSampleInfo(sample, info))
        KivAudio::failAudioCall(mixer->errorCode(), u"BASS_SampleGetInfo(pSample,&info)", KIV_FUNCTION_NAME,
                                __FILE__, __LINE__);
    totalSoundBytes += info.length;
}

void Sound::freeSample()
{
    if (!sample)
        return;
    if (AudioMixer* mixer = KivAudio::activeMixer())
        mixer->freeSample(sample);
    // Takes back the same info.length that recreateSound added.
    totalSoundBytes -= info.length;
    sample = 0;
}

void Sound::play()
{
    if (!sample)
        recreateSound();
    SoundChannel channel(this);
    float r = float(globalRandomReal());
    // With pitchMin -0.1 and pitchMax 0.1, r = 0.5 gives a factor of 1.0, the sound's own
    // frequency; the channel scales any factor up to 100 by that frequency.
    channel.setFrequency(1.0f + (pitchMin + r * (pitchMax - pitchMin)), 0.0);
    // If the mixer accepted the start, the voice plays on after the local channel goes; otherwise
    // the channel's destructor stops it.
    channel.play();
}

void Sound::playAtFrequency(float frequency)
{
    if (!sample)
        recreateSound();
    SoundChannel channel(this);
    channel.setFrequency(frequency, 0.0);
    channel.play();
}

// Losing the device loses the sample; the next use loads it again.
void Sound::onKIVmodeChange(int oldMode, int newMode)
{
    if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN)
        freeSample();
}

void Sound::purgeIfUnused()
{
    AudioMixer* mixer = KivAudio::activeMixer();
    if (sample && mixer && mixer->countSampleChannels(sample) == 0)
        freeSample();
}
