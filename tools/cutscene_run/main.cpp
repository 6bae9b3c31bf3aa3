// cutscene_run: plays one story scene or a stack of them, headless, on a
// clock stepped 100 times a second, and prints every event with its scene
// time: narration lines, speech bubbles, camera cues, sounds, music, wipes
// and each scene's finish, the last line being the last scene's finish time.
// Exits 0 when every scene has finished.
//
//   cutscene_run [--skip-at SECONDS]... [--shot SECONDS=FILE.png]... SCENE [ARG] [SCENE [ARG]]...
//
// A scene is named by its class name without "ContextCutscene"; MapMarker
// takes its overlay stack (3 to 12). "Stack N" stands for the scenes of
// overlay stack N in their playing order. --skip-at presses the skip input for one
// frame at that time of the whole run. --shot needs a display ($DISPLAY): the
// run then draws through OpenGL and writes the picture (PNG, or what the
// game's screenshots write: TGA, BMP, JPEG) at that run time.
//
// The scenes play in the program as qz7 assembles it, started in English to
// its main menu: every picture, sound, song and face they use is what the
// game's loader made of the archives the build packs. The program's log,
// settings and profile go to a data folder of the run's own, removed at its
// end.

#include "core/ResourceManager.h"
#include "core/Utf8.h"
#include "cutscenes/ContextCutsceneMapMarker.h"
#include "cutscenes/CutsceneCatalog.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutscenePlayer.h"
#include "engine/FadingOverlay.h"
#include "engine/Kiv.h"
#include "engine/WMhooks.h"
#include "headless/HeadlessGame.h"
#include "headless/RunToMainMenu.h"
#include "media/KivGraphics.h"
#include "media/MemoryImageFile.h"
#include "media/PngFile.h"
#include "media/SoundStream.h"
#include "platform/ManualClock.h"
#include "shell/GameAssembly.h"
#include "shell/OverlayStack.h"
#include "shell/ProgramPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 0.01;
// No stack of scenes plays this long; a run that has not ended by then fails.
constexpr double kLongestRun = 600.0;

struct Shot {
    double time;
    std::string path;
};

struct SceneMaker {
    bool bTakesArgument;
    std::function<ContextCutscene*(int argument)> make;
};

SoundStream* music(const char16_t* name)
{
    return static_cast<SoundStream*>(ResourceManager::active()->find(true, name));
}

// The chapter map with its stack number, and every story scene by its class
// name without the prefix: "Intro1".
std::map<std::string, SceneMaker> makeSceneMakers()
{
    std::map<std::string, SceneMaker> all = {
        {"MapMarker",
         {true,
          [](int stack) -> ContextCutscene* {
              if (stack < 3 || stack > 12)
                  return nullptr;
              // Stacks 4, 7 and 10 play the planet's music.
              const bool bPlim = stack == 4 || stack == 7 || stack == 10;
              return new ContextCutsceneMapMarker(stack - 2, music(bPlim ? u"musicPlim" : u"musicTheme"));
          }}},
    };
    const std::u16string prefix = u"ContextCutscene";
    for (const std::u16string& className : CutsceneCatalog::classNames()) {
        const std::string shortName = wideToUtf8(className.substr(prefix.size()));
        all[shortName] = {false, [className](int) { return CutsceneCatalog::make(className); }};
    }
    return all;
}

const std::map<std::string, SceneMaker>& sceneMakers()
{
    static const std::map<std::string, SceneMaker> makers = makeSceneMakers();
    return makers;
}

struct SceneRequest {
    std::string name;
    int argument = 0;
};

// The overlay stacks the game plays, each its scenes in playing order, as
// the shell's overlay stack names them.
std::map<int, std::vector<SceneRequest>> makeStacks()
{
    std::map<int, std::vector<SceneRequest>> all;
    const std::u16string prefix = u"ContextCutscene";
    for (int32_t number = 1; !OverlayStack::scenesOf(number).empty(); ++number) {
        for (const OverlayStack::SceneEntry& entry : OverlayStack::scenesOf(number)) {
            // The runner names a chapter map by its stack, two above its chapter.
            const std::string name = wideToUtf8(entry.className.substr(prefix.size()));
            all[number].push_back({name, name == "MapMarker" ? entry.chapter + 2 : 0});
        }
    }
    return all;
}

const std::map<int, std::vector<SceneRequest>>& stacks()
{
    static const std::map<int, std::vector<SceneRequest>> all = makeStacks();
    return all;
}

int usage(const char* why)
{
    std::fprintf(stderr, "cutscene_run: %s\n", why);
    std::fprintf(stderr, "usage: cutscene_run [--skip-at SECONDS]... [--shot SECONDS=FILE.png]... SCENE [ARG]...\n");
    std::fprintf(stderr, "scenes:");
    for (const auto& [name, maker] : sceneMakers())
        std::fprintf(stderr, " %s%s", name.c_str(), maker.bTakesArgument ? " STACK" : "");
    std::fprintf(stderr, " Stack N (N:");
    for (const auto& [number, scenes] : stacks())
        std::fprintf(stderr, " %d", number);
    std::fprintf(stderr, ")\n");
    return 2;
}

// The scene list and the options; false after printing why not.
bool parse(int argc, char** argv, std::vector<SceneRequest>& scenes, std::vector<double>& skips,
           std::vector<Shot>& shots)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--skip-at" && i + 1 < argc) {
            skips.push_back(std::atof(argv[++i]));
        } else if (word == "--shot" && i + 1 < argc) {
            const std::string shotText = argv[++i];
            const size_t equals = shotText.find('=');
            if (equals == std::string::npos)
                return usage("--shot wants SECONDS=FILE"), false;
            shots.push_back({std::atof(shotText.substr(0, equals).c_str()), shotText.substr(equals + 1)});
        } else if (word == "Stack") {
            char* end = nullptr;
            const auto stack = i + 1 < argc ? stacks().find(int(std::strtol(argv[++i], &end, 10))) : stacks().end();
            if (stack == stacks().end() || !end || *end)
                return usage("Stack wants the number of a stack"), false;
            scenes.insert(scenes.end(), stack->second.begin(), stack->second.end());
        } else {
            auto maker = sceneMakers().find(word);
            if (maker == sceneMakers().end())
                return usage(("unknown scene " + word).c_str()), false;
            SceneRequest request{word, 0};
            if (maker->second.bTakesArgument) {
                if (i + 1 >= argc)
                    return usage((word + " wants its argument").c_str()), false;
                char* end = nullptr;
                request.argument = int(std::strtol(argv[++i], &end, 10));
                if (!end || *end)
                    return usage((word + " wants a number").c_str()), false;
            }
            scenes.push_back(request);
        }
    }
    if (scenes.empty())
        return usage("no scene named"), false;
    return true;
}

// PNG by its extension, else what the game's screenshots write (TGA, BMP, JPEG).
void savePicture(KivGraphics& graphics, KivBase& root, const std::string& path)
{
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) {
        graphics.saveScreenshot(&root, utf8ToWide(path));
        return;
    }
    std::unique_ptr<MemoryImageFile> image = graphics.grabBackBuffer();
    std::vector<uint32_t> pixels(image->pImageData, image->pImageData + size_t(image->width) * size_t(image->height));
    for (uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
    if (!writePng(path, pixels, image->width, image->height))
        std::fprintf(stderr, "cutscene_run: could not write %s\n", path.c_str());
}

// The root of the run's frames: the scenes, and the wipe over them.
class RunRoot : public KivBase {
public:
    void tick(double time, double dt) override
    {
        player.tick(time, dt);
        wipe.tick(time, dt);
    }
    void render() override
    {
        player.render();
        wipe.render();
    }

    CutscenePlayer player;
    FadingOverlay wipe;
};

// The program's log, settings and profile go to a folder of the run's own.
class ScratchDataFolder {
public:
    ScratchDataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cutscene_run-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path = pattern;
            ::setenv("XDG_DATA_HOME", path.c_str(), 1);
        }
    }
    ~ScratchDataFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }

private:
    std::string path;
};

// Plays the scenes on the started program's engine; the exit status.
int run(ManualClock& clock, const std::vector<SceneRequest>& requests, const std::vector<double>& skips,
        std::vector<Shot> shots)
{
    Kiv& engine = *kiv;
    int status = 0;
    {
        RunRoot root;
        // What a scene tells while it is built (its first camera cue) is
        // printed when it starts, under its name.
        std::vector<std::vector<std::string>> toldWhileBuilt(requests.size());
        for (size_t i = 0; i < requests.size(); ++i) {
            const SceneRequest& request = requests[i];
            CutsceneEvents::setListener([&toldWhileBuilt, i](double time, std::string_view kind,
                                                             const std::u16string& detail) {
                char line[64];
                std::snprintf(line, sizeof line, "%8.2f %s ", time, std::string(kind).c_str());
                toldWhileBuilt[i].push_back(line + wideToUtf8(detail));
            });
            ContextCutscene* scene = sceneMakers().at(request.name).make(request.argument);
            CutsceneEvents::setListener(nullptr);
            if (!scene) {
                std::fprintf(stderr, "cutscene_run: %s does not take %d\n", request.name.c_str(), request.argument);
                return 2;
            }
            root.player.append(scene);
        }
        // Every stack starts covered and opens with its first scene.
        root.wipe.wipeLevel = root.wipe.wipeTarget = 1.0f;
        CutsceneEvents::setWipe([&root](float target) { root.wipe.wipeTarget = target; });

        // Each scene's finish names it, and the next one starts.
        size_t sceneIndex = 0;
        auto startScene = [&] {
            std::printf("%8.2f scene %s\n", 0.0, requests[sceneIndex].name.c_str());
            for (const std::string& line : toldWhileBuilt[sceneIndex])
                std::printf("%s\n", line.c_str());
        };
        startScene();
        CutsceneEvents::setListener([&](double time, std::string_view kind, const std::u16string& detail) {
            if (kind != "finish") {
                std::printf("%8.2f %s %s\n", time, std::string(kind).c_str(), wideToUtf8(detail).c_str());
                return;
            }
            std::printf("%8.2f finish %s%s%s\n", time, requests[sceneIndex].name.c_str(), detail.empty() ? "" : " ",
                        wideToUtf8(detail).c_str());
            if (++sceneIndex < requests.size())
                startScene();
        });

        double runTime = 0.0;
        while (!root.player.isFinished() && runTime < kLongestRun) {
            bool bSkip = false;
            for (double at : skips)
                bSkip = bSkip || (runTime <= at && at < runTime + kFrame);
            root.player.setSkipDown(bSkip);
            engine.timer.previousTime = engine.timer.currentTime;
            engine.timer.currentTime += kFrame;
            clock.setMilliseconds(clock.milliseconds() + int64_t(kFrame * 1000.0));
            root.tick(engine.timer.currentTime, kFrame);
            runTime += kFrame;
            for (auto shot = shots.begin(); shot != shots.end();) {
                if (shot->time <= runTime) {
                    engine.pKivGraphics->clear();
                    root.render();
                    savePicture(*engine.pKivGraphics, root, shot->path);
                    engine.pKivGraphics->flip();
                    const ContextCutscene* playing = root.player.playing();
                    std::printf("%8.2f shot %s\n", playing ? playing->time : 0.0, shot->path.c_str());
                    shot = shots.erase(shot);
                } else {
                    ++shot;
                }
            }
        }
        CutsceneEvents::setListener(nullptr);
        CutsceneEvents::setWipe(nullptr);
        if (!root.player.isFinished()) {
            std::fprintf(stderr, "cutscene_run: the scenes did not finish within %.0f s\n", kLongestRun);
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<SceneRequest> scenes;
    std::vector<double> skips;
    std::vector<Shot> shots;
    if (!parse(argc, argv, scenes, skips, shots))
        return 2;

    ScratchDataFolder dataFolder;
    // The scenes speak English, whatever the locale of the one who runs them.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    if (shots.empty()) {
        HeadlessProgram program;
        if (std::string why = program.startToMainMenu("cutscene_run"); !why.empty()) {
            std::fprintf(stderr, "cutscene_run: the program did not start: %s\n", why.c_str());
            return 1;
        }
        return run(program.platform.clock, scenes, skips, shots);
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "cutscene_run: --shot needs a display\n");
        return 2;
    }
    // The game's window and OpenGL device, silent, on a clock the scenes move.
    ProgramPlatform platform({.bSound = false, .bManualClock = true});
    if (!platform.services) {
        std::fprintf(stderr, "cutscene_run: no window: %s\n", platform.failure.reason.c_str());
        return 1;
    }
    platform.clock.setMilliseconds(5000);
    assembleGame();
    // One turn of the program's loop, as qz7's own.
    const auto frame = [&] { return WMhooks::turn(*platform.services); };
    int status = 1;
    if (std::string why = runToMainMenu(frame, "cutscene_run"); !why.empty())
        std::fprintf(stderr, "cutscene_run: the program did not start: %s\n", why.c_str());
    else
        status = run(platform.clock, scenes, skips, shots);
    WMhooks::onClose();
    disassembleGame();
    return status;
}
