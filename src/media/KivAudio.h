#pragma once
// The engine's audio object: it opens the best sound output it can, falling
// back to the silent device 0, owns the mixer that every sound, channel and
// music stream plays through, remembers which music plays, pauses all sound
// while the engine is paused, and closes the output at exit.
//
// The engine builds it after the graphics device and the input's start, and
// reaches it through KivAudio::active(). With bNoAudio set (asked for by the
// player, or no device would open) sounds and streams create nothing.

#include "core/ActiveInstance.h"
#include "core/RuntimeClass.h"
#include "media/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class AudioOutput;
class MemoryIniFile;
class SoundStream;

class KivAudio : public RuntimeObject, public ActiveInstance<KivAudio> {
public:
    KIV_DECLARE_CLASS()

    static constexpr std::u16string_view kConfigSection = u"KivAudio";
    // The flag the game has always passed when opening a device.
    static constexpr uint32_t kDevice3D = 4;

    // Reads the configuration (writing the defaults of missing keys), lists
    // the devices and opens one. Without an output only the silent device
    // opens. A failing silent device ends the program.
    KivAudio(MemoryIniFile& configuration, AudioOutput* output);
    // Stores the frequency for the next start, then closes the output.
    ~KivAudio() override;

    // Stores the frequency in the user configuration, where the next start
    // reads it. The engine calls it before it saves the configuration: the
    // destructor's own store comes after that save.
    void saveConfig();

    KivAudio(const KivAudio&) = delete;
    KivAudio& operator=(const KivAudio&) = delete;

    // The name of an error code of the sound library; an unknown code is
    // logged and named empty.
    static std::u16string getBASSErrorString(int32_t code);
    // Ends the program for a sound call that failed: the library's error
    // name as the message, the failed statement, and where.
    [[noreturn]] static void failAudioCall(int32_t errorCode, const char16_t* statement,
                                           const std::u16string& function, const char* sourcePath, int line);

    // Logs what the open output can do, under the caller's name.
    void dumpInfo(std::u16string_view function);
    // Stops the music that plays and plays stream from its start; null
    // leaves no music. The music that already plays is not restarted.
    void setMusic(SoundStream* stream);
    // Focus loss (running to paused) holds all sound where it is; focus
    // back starts it again.
    virtual void onKIVmodeChange(int oldMode, int newMode);
    // Decodes the music ahead of the output; the frame calls it once per
    // ticking frame.
    void update();

    AudioMixer& getMixer() { return *pMixer; }
    // The active audio object's mixer, or null while there is none.
    static AudioMixer* activeMixer();
    // Sounds and streams create nothing: there is no audio object, or it
    // runs without sound.
    static bool isSilent();

    // Output rate in Hz. The settings may change it while the game runs; it
    // is written back at exit and takes effect at the next start.
    int32_t frequency = 22050;
    bool bNoAudio = false;
    // Read at start; no further effect.
    int32_t channels = 32;
    // The stream that plays as music, or null; not owned. Game code compares
    // it with the music it wants and switches it the same way as setMusic.
    SoundStream* pCurrentMusic = nullptr;

private:
    void readConfig();
    void logDevices();
    void openBestDevice();
    void openSilentDevice();
    // 0 when the device opened, else the library's error code.
    int32_t openDevice(int device);

    MemoryIniFile& configuration;
    AudioOutput* pOutput;
    std::unique_ptr<AudioMixer> pMixer;
    bool bOutputOpen = false;
};
