#pragma once
// The sprites and sounds the shots, pick-ups and the game's star background
// look up as they are made, for
// worlds without the game's archives (the lockstep harness):
// image-less frames of a plausible size on a device that records its calls,
// and sounds over placeholder files, which load nothing while no audio runs.

#include "core/FileManager.h"
#include "core/Utf8.h"
#include "media/Sound.h"
#include "support/TestFiles.h"
#include "support/SpriteSheet.h"

#include <string>

class ShotResources {
public:
    ShotResources()
    {
        const struct {
            const char16_t* name;
            int32_t frames, width, height;
        } sprites[] = {
            {u"bulletDefault", 2, 16, 16},   {u"bulletFork", 2, 16, 16},     {u"bulletNeutron", 3, 16, 16},
            {u"bulletGatling", 2, 64, 8},    {u"thickLaser", 1, 128, 16},    {u"bulletPurpleBolt", 1, 16, 16},
            {u"bulletZigZag", 1, 16, 16},    {u"taperBeamGreen", 1, 64, 16}, {u"taperBeamRed", 1, 64, 16},
            {u"taperBeamPlim", 1, 64, 16},   {u"coin", 8, 16, 16},           {u"food", 9, 24, 24},
            {u"redherring", 1, 24, 24},      {u"giftbox", 8, 24, 24},        {u"giftbow", 8, 24, 24},
            {u"atom", 8, 24, 24},            {u"circleBlur", 5, 32, 32},     {u"flareSmall", 4, 16, 16},
            {u"flareBig", 1, 64, 64},        {u"spark", 2, 8, 8},            {u"particle1", 1, 8, 8},
            {u"glint", 1, 8, 8},             {u"laser", 1, 64, 8},           {u"laserGreen", 1, 64, 8},
            {u"lightning", 1, 64, 16},       {u"plasmaSmooth", 1, 32, 16},   {u"plasmaNoise", 1, 32, 16},
            {u"starfield", 1, 256, 256},     {u"starfieldHyperspace", 1, 256, 256},
        };
        for (const auto& sprite : sprites)
            sheet.add(sprite.name, sprite.frames, sprite.width, sprite.height);
        files.bUseWad = false;
        for (const char16_t* name : {u"lightningMiss", u"lightningHit", u"plasmaMiss", u"plasmaHit", u"greenBeamSound",
                                     u"redBeamSound", u"plimBeamSound"})
            addSound(name);
    }

    // A sound over a placeholder file, registered under its name.
    void addSound(const std::u16string& name)
    {
        const std::string file = wideToUtf8(name);
        writeFileBytes(folder.path() / file, "x");
        auto* sound = new Sound(0, 4, folder.wideFile(file));
        sheet.holder.addChild(sound);
        sheet.resources.addResource(sound, name);
    }

    TemporaryFolder folder;
    FileManager files;
    SpriteSheet sheet;
};
