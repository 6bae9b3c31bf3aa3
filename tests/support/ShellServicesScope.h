#pragma once
// The game-wide state the option, career and network screens reach through
// ShellServices, for the shell's tests: a game configuration and the
// profiles (in the engine's temporary data home), a new-row index and an
// exit link of the test's own, and an apply of the settings that notes what
// the engine was handed each time. Everything is taken back when it ends.

#include "app/GameConfiguration.h"
#include "app/ProfileManager.h"
#include "shell/ShellServices.h"

#include <memory>
#include <string>
#include <vector>

class ShellServicesScope {
public:
    // What the engine was handed at one apply: the size asked for and the
    // settings it read then.
    struct Applied {
        int32_t width;
        int32_t height;
        int32_t soundVolume;
        int32_t musicVolume;
        bool bMuteAudio;
        bool bFullScreen;
        bool bAllowLetterbox;
        bool bBilinearFilter;
        int32_t maxFps;
    };

    ShellServicesScope()
    {
        ShellServices& services = shellServices();
        saved = services;
        services.pConfiguration = configuration.get();
        services.pProfiles = profiles.get();
        services.pTitleBackdrop = nullptr;
        services.pNewHighScoreIndex = &newHighScoreIndex;
        services.pExitLink = &exitLink;
        services.applyConfiguration = [this](int32_t width, int32_t height) {
            const GameConfiguration& c = *configuration;
            applied.push_back({width, height, c.soundVolume, c.musicVolume, c.bMuteAudio, c.bFullScreen,
                               c.bAllowLetterbox, c.bBilinearFilter, c.maxFps});
        };
    }
    ~ShellServicesScope() { shellServices() = saved; }

    std::unique_ptr<GameConfiguration> configuration = std::make_unique<GameConfiguration>();
    std::unique_ptr<ProfileManager> profiles = std::make_unique<ProfileManager>();
    int32_t newHighScoreIndex = -1;
    std::u16string exitLink;
    std::vector<Applied> applied;

private:
    ShellServices saved;
};
