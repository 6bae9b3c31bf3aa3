#pragma once
// The sound page: output quality (heard from the next start of the audio
// system), the two volumes and the mute switch (heard at once), and music
// during games. Everything is applied again when the page closes for good.

#include "shell/ContextMenu.h"

class ContextSoundOptions : public ContextMenu {
public:
    ContextSoundOptions();

    void onClose(bool closed) override;
};
