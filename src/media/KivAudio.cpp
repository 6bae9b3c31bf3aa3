/*
 * Starts the game's audio and serves it while the game runs. The constructor reads the
 * configuration, builds the mixer at the configured frequency and logs the devices. It then tries
 * the real output devices in turn and falls back to the silent device 0 when sound is muted or no
 * device opens; a failure there is reported through failAudioCall. Error codes from the output are
 * mapped to the mixer's numbering so getBASSErrorString can name them. At runtime it switches the
 * music, pauses output with the engine mode and pumps the mixer.
 */
#include "media/KivAudio.h"

#include "core/EngineMode.h"
#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/Logger.h"
#include "core/MemoryIniFile.h"
#include "core/Utf8.h"
#include "media/SoundStream.h"
#include "platform/AudioOutput.h"

#include <utility>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(KivAudio, KivAudio)

// The mixer is built into the game, so the oldest library rules the game
// accepts are checked when it is compiled rather than at every start.
static_assert(AudioMixer::kVersion >= 0x02040a08, "the game needs the 2.4.10.8 rules");

namespace {

// Start-up lines all carry the constructor's name, also those written by
// the helpers it calls.
constexpr std::u16string_view kStartLogName = u"KivAudio::KivAudio";

template <class... Args>
void logStart(std::u16string_view format, const Args&... args)
{
    Logger::logFrom(kStartLogName, formatString(format, args...));
}

// Capabilities of the mixer, named as the game logs them: any playback rate
// within its range, and mono or stereo 16-bit sounds.
constexpr uint32_t kCapsContinuousRate = 0x10;
constexpr uint32_t kCapsSecondaryMono = 0x100;
constexpr uint32_t kCapsSecondaryStereo = 0x200;
constexpr uint32_t kCapsSecondary16Bit = 0x800;
// A fixed set: dumpInfo reports these as the device's flags, not anything read from the output.
constexpr uint32_t kMixerCaps = kCapsContinuousRate | kCapsSecondaryMono | kCapsSecondaryStereo | kCapsSecondary16Bit;
// Each name starts with a space so the set flags join into one line, and only bits present in
// kMixerCaps are printed.
constexpr std::pair<uint32_t, const char16_t*> kCapsNames[] = {
    {0x10, u" DSCAPS_CONTINUOUSRATE"},  {0x20, u" DSCAPS_EMULDRIVER"},
    {0x40, u" DSCAPS_CERTIFIED"},       {0x100, u" DSCAPS_SECONDARYMONO"},
    {0x200, u" DSCAPS_SECONDARYSTEREO"}, {0x400, u" DSCAPS_SECONDARY8BIT"},
    {0x800, u" DSCAPS_SECONDARY16BIT"},
};
constexpr uint32_t kSpeakers = 2;

// Codes errorOf gives for output failures that the mixer has no constant for.
constexpr int32_t kErrorDriver = 3;
constexpr int32_t kErrorAlready = 14;
constexpr int32_t kErrorDevice = 23;

// The entry -1 is what errorOf returns for an open result it does not know.
constexpr std::pair<int32_t, const char16_t*> kErrorNames[] = {
    {0, u"BASS_OK"},
    {1, u"BASS_ERROR_MEM"},
    {2, u"BASS_ERROR_FILEOPEN"},
    {3, u"BASS_ERROR_DRIVER"},
    {4, u"BASS_ERROR_BUFLOST"},
    {5, u"BASS_ERROR_HANDLE"},
    {6, u"BASS_ERROR_FORMAT"},
    {7, u"BASS_ERROR_POSITION"},
    {8, u"BASS_ERROR_INIT"},
    {9, u"BASS_ERROR_START"},
    {14, u"BASS_ERROR_ALREADY"},
    {18, u"BASS_ERROR_NOCHAN"},
    {19, u"BASS_ERROR_ILLTYPE"},
    {20, u"BASS_ERROR_ILLPARAM"},
    {21, u"BASS_ERROR_NO3D"},
    {22, u"BASS_ERROR_NOEAX"},
    {23, u"BASS_ERROR_DEVICE"},
    {24, u"BASS_ERROR_NOPLAY"},
    {25, u"BASS_ERROR_FREQ"},
    {27, u"BASS_ERROR_NOTFILE"},
    {29, u"BASS_ERROR_NOHW"},
    {31, u"BASS_ERROR_EMPTY"},
    {32, u"BASS_ERROR_NONET"},
    {33, u"BASS_ERROR_CREATE"},
    {34, u"BASS_ERROR_NOFX"},
    {37, u"BASS_ERROR_NOTAVAIL"},
    {38, u"BASS_ERROR_DECODE"},
    {39, u"BASS_ERROR_DX"},
    {40, u"BASS_ERROR_TIMEOUT"},
    {41, u"BASS_ERROR_FILEFORM"},
    {42, u"BASS_ERROR_SPEAKER"},
    {43, u"BASS_ERROR_VERSION"},
    {44, u"BASS_ERROR_CODEC"},
    {45, u"BASS_ERROR_ENDED"},
    {46, u"BASS_ERROR_BUSY"},
    {-1, u"BASS_ERROR_UNKNOWN"},
};

// Maps the output's open result onto the mixer's error numbering, so one table names them all.
int32_t errorOf(AudioOutput::OpenResult result)
{
    switch (result) {
    case AudioOutput::OpenResult::Opened: return AudioMixer::OK;
    case AudioOutput::OpenResult::AlreadyOpen: return kErrorAlready;
    case AudioOutput::OpenResult::NoSuchDevice: return kErrorDevice;
    case AudioOutput::OpenResult::DriverFailed: return kErrorDriver;
    case AudioOutput::OpenResult::FormatRefused: return AudioMixer::ERROR_FORMAT;
    }
    return -1;
}

// A clear bit yields an empty word, leaving a blank slot in the device line.
const char16_t* flagWord(uint32_t flags, uint32_t flag, const char16_t* word)
{
    return (flags & flag) ? word : u"";
}

}  // namespace

KivAudio::KivAudio(MemoryIniFile& configuration, AudioOutput* output)
    : configuration(configuration), pOutput(output)
{
    logStart(u"Starting...");
    // The configuration must be read first, because the mixer is built with its frequency.
    readConfig();
    logStart(u"Using BASS version %08x", AudioMixer::kVersion);
    pMixer = std::make_unique<AudioMixer>(frequency);
    logDevices();
    if (bNoAudio)
        logStart(u"Sound has been muted.");
    else
        openBestDevice();
    // Checked again because openBestDevice sets bNoAudio when every device fails, so both muted
    // and failed starts end on the silent device.
    if (bNoAudio)
        openSilentDevice();
    dumpInfo(kStartLogName);
    logStart(u"Started.");
}

KivAudio::~KivAudio()
{
    saveConfig();
    // Only an output whose open succeeded is closed.
    if (pOutput && bOutputOpen)
        pOutput->close();
}

void KivAudio::saveConfig()
{
    // Only the frequency is written back; the other keys stay as readConfig left them.
    configuration.setInt(std::u16string(kConfigSection), u"frequency", frequency);
}

void KivAudio::readConfig()
{
    const std::u16string section(kConfigSection);
    // A missing key is added with its default (off, 22050 Hz, 32 channels) before it is read, so
    // the configuration holds all three keys afterwards.
    if (!configuration.hasKey(section, u"bNoAudio"))
        configuration.setBool(section, u"bNoAudio", false);
    bNoAudio = configuration.getBool(section, u"bNoAudio");
    if (!configuration.hasKey(section, u"frequency"))
        configuration.setInt(section, u"frequency", 22050);
    frequency = configuration.getInt(section, u"frequency");
    if (!configuration.hasKey(section, u"channels"))
        configuration.setInt(section, u"channels", 32);
    channels = configuration.getInt(section, u"channels");
}

void KivAudio::logDevices()
{
    logStart(u"Available audio devices: ");
    logStart(u"-1.  (default device)");
    // Without an output only the header and the default entry are logged.
    if (!pOutput)
        return;
    std::vector<AudioDeviceInfo> devices = pOutput->devices();
    for (size_t i = 0; i < devices.size(); ++i) {
        const AudioDeviceInfo& device = devices[i];
        std::u16string name = device.name.empty() ? u"none" : utf8ToWide(device.name);
        std::u16string driver = device.driver.empty() ? u"none" : utf8ToWide(device.driver);
        logStart(u"%d.  %s (driver=%s) flags=%s %s %s", int32_t(i), name, driver,
                 flagWord(device.flags, AudioDeviceInfo::ENABLED, u"ENABLED"),
                 flagWord(device.flags, AudioDeviceInfo::DEFAULT, u"DEFAULT"),
                 flagWord(device.flags, AudioDeviceInfo::INIT, u"INIT"));
    }
}

// The system's default first, then every other real device in turn; the
// silent device 0 is kept for when they all fail.
void KivAudio::openBestDevice()
{
    logStart(u"Creating audio: %d Hz.", frequency);
    int deviceCount = pOutput ? int(pOutput->devices().size()) : 0;
    // With three devices the tries are -1, 1 and 2; the first success returns and leaves bNoAudio
    // as it was read.
    for (int device = -1; device < deviceCount; ++device) {
        if (device == 0)
            continue;
        logStart(u"Attempting to initialize device %d...", device);
        int32_t error = openDevice(device);
        if (error == AudioMixer::OK) {
            logStart(u"...success!");
            return;
        }
        logStart(u"... failed with '%s'", getBASSErrorString(error));
    }
    bNoAudio = true;
}

void KivAudio::openSilentDevice()
{
    logStart(u"Attempting to initialize device 0 (mute)...");
    int32_t error = openDevice(0);
    // The silent device is the last resort, so a failure here goes to ErrorManager::fail with a
    // report naming the statement.
    if (error != AudioMixer::OK)
        failAudioCall(error, u"BASS_Init(0,frequency,BASS_DEVICE_3D,kiv->hWindowHandle,NULL)",
                      std::u16string(kStartLogName), __FILE__, __LINE__);
}

int32_t KivAudio::openDevice(int device)
{
    // Without an output device 0 succeeds and every real device fails; openBestDevice then tries
    // only -1, fails, and sends the start through to the silent device.
    if (!pOutput)
        return device == 0 ? AudioMixer::OK : kErrorDevice;
    int32_t error = errorOf(pOutput->open(device, frequency, *pMixer));
    // Reflects the latest attempt; the destructor closes the output only when it is set.
    bOutputOpen = error == AudioMixer::OK;
    return error;
}

void KivAudio::dumpInfo(std::u16string_view function)
{
    // Writes under the caller's name, so the constructor's dump joins its other start-up lines.
    auto line = [function](std::u16string_view format, const auto&... args) {
        Logger::logFrom(function, formatString(format, args...));
    };
    std::u16string caps;
    for (const auto& [flag, name] : kCapsNames) {
        if (kMixerCaps & flag)
            caps += name;
    }
    // The output's buffer length in milliseconds stands for both the minimum buffer and the
    // latency; the hardware sizes are reported as 0.
    const uint32_t buffer = pOutput ? uint32_t(pOutput->bufferMilliseconds()) : 0;
    line(u"\t%s:%s", u"info.flags", caps);
    const std::pair<const char16_t*, uint32_t> sizes[] = {
        {u"info.hwsize", 0},
        {u"info.hwfree", 0},
        {u"info.freesam", 0},
        {u"info.free3d", 0},
        {u"info.minrate", uint32_t(AudioMixer::kMinFrequency)},
        {u"info.maxrate", uint32_t(AudioMixer::kMaxFrequency)},
    };
    for (const auto& [name, value] : sizes)
        line(u"\t%s: %u", name, value);
    line(u"\tinfo.eax: %s", u"false");
    const std::pair<const char16_t*, uint32_t> output[] = {
        {u"info.minbuf", buffer}, {u"info.dsver", 0},         {u"info.latency", buffer},
        {u"info.initflags", kDevice3D}, {u"info.speakers", kSpeakers},
    };
    for (const auto& [name, value] : output)
        line(u"\t%s: %u", name, value);
}

std::u16string KivAudio::getBASSErrorString(int32_t code)
{
    // A linear search of kErrorNames.
    for (const auto& [number, name] : kErrorNames) {
        if (number == code)
            return name;
    }
    // Only a log line or an error report needs the name: an unknown code is
    // noted, never a reason to end the game.
    KIV_LOG(u"Unknown BASS error: %08x", code);
    return u"";
}

void KivAudio::failAudioCall(int32_t errorCode, const char16_t* statement, const std::u16string& function,
                             const char* sourcePath, int line)
{
    // The report puts the error's name, the statement text as given, the function, and the source
    // file and line on separate lines.
    ErrorManager::fail(formatString(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                                    getBASSErrorString(errorCode), statement, function,
                                    ErrorManager::sourceFileName(sourcePath), line));
}

void KivAudio::setMusic(SoundStream* stream)
{
    // Setting the music that is already current does nothing, so it is not restarted.
    if (stream == pCurrentMusic)
        return;
    // The old stream is stopped through the mixer before the new one starts.
    if (pCurrentMusic)
        pMixer->stop(pCurrentMusic->stream);
    pCurrentMusic = stream;
    if (stream)
        stream->play(0.0f);
}

void KivAudio::onKIVmodeChange(int oldMode, int newMode)
{
    // Only the switches between OK and PAUSED touch the output; any other mode change leaves it as
    // it is.
    if (oldMode == MODE_OK && newMode == MODE_PAUSED)
        pMixer->pauseOutput();
    else if (oldMode == MODE_PAUSED && newMode == MODE_OK)
        pMixer->startOutput();
}

AudioMixer* KivAudio::activeMixer()
{
    KivAudio* audio = active();
    // Null when no KivAudio is active.
    return audio ? audio->pMixer.get() : nullptr;
}

bool KivAudio::isSilent()
{
    KivAudio* audio = active();
    // Without an active KivAudio the game counts as silent.
    return !audio || audio->bNoAudio;
}

void KivAudio::update()
{
    // The mixer is built in the constructor, so it is always there to forward to.
    pMixer->update();
}
