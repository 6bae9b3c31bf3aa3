#pragma once
// The game flow's tests: the lockstep harness with the game's own
// controller on a headless engine, a profile and settings in a temporary
// data folder, stand-in waves of a few targets, the display's fonts and
// sprites from the archives and image-less sprites for the star background
// and the pick-ups.

#include "support/HeadlessEngine.h"
#include "support/LockstepWorld.h"
#include "support/ShellResources.h"
#include "support/SpriteSheet.h"
#include "support/TestFiles.h"

#include "app/GameConfiguration.h"
#include "core/ChildIterator.h"
#include "flow/ContextHud.h"
#include "world/MessengerLetter.h"
#include "app/ProfileManager.h"
#include "flow/GameController.h"
#include "media/FontQuad.h"
#include "flow/GameFlowServices.h"
#include "world/PlayerInfo.h"
#include "world/TouchButtons.h"
#include "text/Language.h"
#include "world/WorldProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The HUD's messenger line of that number: 1, 2 and 3 unfold letter by
// letter; 8 and 9 show one label.
inline MessengerLine& lineOf(GameController& controller, int32_t messenger)
{
    const int32_t index = messenger <= 3 ? messenger - 1 : messenger == 8 ? 3 : 4;
    return controller.pHud->messengerLines[size_t(index)];
}

// What a line's letters spell, left to right: each letter's glyph looked up
// in the line's font (a space has none; a glyph of no printable ASCII
// character reads as '?').
inline std::u16string shownLetters(GameController& controller, int32_t messenger)
{
    MessengerLine& line = lineOf(controller, messenger);
    std::u16string text;
    for (ChildIterator walk(&line); !walk.done(); walk.next()) {
        auto* letter = dynamic_cast<MessengerLetter*>(walk.current());
        if (!letter)
            continue;
        char16_t read = letter->pSkin ? u'?' : u' ';
        for (char16_t unit = u'!'; letter->pSkin && unit < 0x7F; ++unit) {
            const FontQuad::Symbol* symbol = line.font->findSymbol(unit);
            if (symbol && symbol->pBaseQuad == letter->pSkin) {
                read = unit;
                break;
            }
        }
        text += read;
    }
    return text;
}

// The English text of a string (the tests run in English); none for STR_NULL.
inline std::u16string english(int32_t id)
{
    return id == STR_NULL ? u"" : Language::active()->getText(StringId(id));
}

class GameFlowWorld : public ::testing::Test {
protected:
    GameFlowWorld()
    {
        engine.start();
        engine.engine->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
        ResourceManager& resources = *engine.engine->pResourceManager;
        shell.load(*engine.engine->pFileManager, resources);
        const struct {
            const char16_t* name;
            int32_t frames, width, height;
        } sprites[] = {{u"starfield", 1, 256, 256},      {u"starfieldHyperspace", 1, 256, 256},
                       {u"atom", 8, 24, 24},             {u"circleBlur", 5, 32, 32},
                       {u"giftbox", 8, 24, 24},          {u"giftbow", 8, 24, 24},
                       {u"warningStrip", 1, 64, 16},       {u"debugCircle", 1, 64, 64}};
        for (const auto& sprite : sprites)
            addTestSprite(resources, spriteHolder, sprite.name, sprite.frames, sprite.width, sprite.height);
        profiles.addProfile(u"Ace");
        WorldProfile::setCurrent(&profiles.currentProfile());
        GameFlowServices& services = gameFlowServices();
        services = GameFlowServices{};
        services.pConfiguration = &configuration;
        services.pProfiles = &profiles;
        services.pLastHighScoreRank = &lastRow;
        services.saveUserData = [this] { userDataSaves++; };
        services.buildWave = [this](GameController& controller) -> KivBase* {
            builtWaves.push_back(controller.wave);
            return StandInWave::build(targetsPerWave);
        };
    }
    ~GameFlowWorld() override
    {
        world.reset();
        gameFlowServices() = GameFlowServices{};
        WorldProfile::setCurrent(nullptr);
        TouchButtons::clear();
        spriteHolder.destroyChildren();
        shell.unload();
        engine.stop();
    }

    // The world with the game's controller, every client joined.
    LockstepWorld& start(int clients = 1, int32_t gameType = NetRole::GAME_LOCAL, LineConditions line = {})
    {
        world = std::make_unique<LockstepWorld>(clients, gameType, line, GameController::make);
        if (!recordTo.empty())
            world->clients[0]->startRecording(recordTo);
        EXPECT_TRUE(world->runUntil([&] { return world->allJoined(); }, 30.0));
        return *world;
    }
    GameController* controller(NetRole& role) { return dynamic_cast<GameController*>(world->worldController(role)); }
    GameController* server() { return controller(*world->server); }
    GameController* client(int i = 0) { return controller(*world->clients[size_t(i)]); }

    // Frames, each killing every enemy in play first when autokill is on,
    // until done() holds or the seconds pass; whether it held.
    bool play(const std::function<bool()>& done, double seconds)
    {
        for (double spent = 0.0; spent < seconds; spent += LockstepWorld::kFrame) {
            if (done())
                return true;
            if (bAutokill)
                world->killReleasedEnemies();
            world->frame();
        }
        return done();
    }
    bool playToState(int32_t state, double seconds = 60.0)
    {
        return play([&] { return server()->state == state; }, seconds);
    }
    // The server's state each time it changes, until done() or the seconds pass.
    std::vector<int32_t> statesUntil(const std::function<bool()>& done, double seconds)
    {
        std::vector<int32_t> seen{server()->state};
        play([&] {
            if (server()->state != seen.back())
                seen.push_back(server()->state);
            return done();
        }, seconds);
        return seen;
    }

    TemporaryDataHome home;
    HeadlessEngine engine;
    ShellResources shell;
    KivBase spriteHolder;
    GameConfiguration configuration;
    ProfileManager profiles;
    int32_t lastRow = -1;
    int32_t userDataSaves = 0;
    int32_t targetsPerWave = 3;
    bool bAutokill = true;
    std::vector<int32_t> builtWaves;
    std::unique_ptr<LockstepWorld> world;
    // When set, client 0 records the game into this file from its start.
    std::u16string recordTo;
};
