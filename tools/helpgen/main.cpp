// helpgen <folder>: writes the game's help page in each of its languages into
// the folder, under the names the help screen links to. The keys shown are
// the ones a new configuration starts with, made in a data folder of its own
// so that the builder's own settings are neither read nor touched.

#include "HelpPage.h"

#include "app/GameConfiguration.h"
#include "core/Utf8.h"
#include "shell/ContextHelp.h"
#include "text/Language.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

HelpKeys defaultKeys(const std::filesystem::path& scratch)
{
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    HelpKeys keys;
    {
        GameConfiguration configuration;
        configuration.setDefaults();
        for (int player = 0; player < 2; ++player)
            for (int control = 0; control < HelpKeys::kControls; ++control)
                keys.controls[size_t(player)][size_t(control)] = configuration.keyBinding(player, control);
        keys.chatKey = configuration.chatKey;
    }
    std::filesystem::remove_all(scratch);
    return keys;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: helpgen <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const HelpKeys keys = defaultKeys(folder / "helpgen-scratch");
    Language language;
    for (int row = 0; row < LANGUAGE_MAX; ++row) {
        const std::string page = makeHelpPage(language, row, keys);
        const std::filesystem::path path =
            folder / wideToUtf8(ContextHelp::documentationFile(language.getText(STR_LANGUAGEISOCODE)));
        std::ofstream file(path, std::ios::binary);
        file << page;
        if (!file) {
            std::cerr << "helpgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
