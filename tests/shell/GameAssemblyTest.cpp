// The program's one assembly fills every seam a lower layer reaches up
// through, nothing fills one before it, and a game puts back every seam it
// changed as it ends: asked of the seams themselves (core/Seam.h), on the
// headless program that starts as qz7 does.

#include "app/Global.h"
#include "app/ProfileManager.h"
#include "core/ConsolePrinter.h"
#include "core/ErrorManager.h"
#include "core/FormatString.h"
#include "core/ObjectLink.h"
#include "core/ReplicationRole.h"
#include "core/Seam.h"
#include "engine/Console.h"
#include "engine/Kiv.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/PointerDispatcher.h"
#include "text/Language.h"
#include "flow/GameFlowServices.h"
#include "headless/HeadlessGame.h"
#include "headless/RunToMainMenu.h"
#include "net/NetRole.h"
#include "shell/ContextMainMenu.h"
#include "shell/ContextNetManager.h"
#include "shell/GameClient.h"
#include "shell/ShellServices.h"
#include "world/ControlSource.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

using FilledBy = SeamBase::FilledBy;

// The seams filled by one of these, each named with what it holds.
std::map<std::string, std::uintptr_t> seamsFilledBy(std::initializer_list<FilledBy> fillers)
{
    std::map<std::string, std::uintptr_t> seams;
    for (const SeamBase* seam : SeamBase::all())
        for (FilledBy filler : fillers)
            if (seam->filledBy == filler)
                seams[seam->name] = seam->held();
    return seams;
}

// Every seam as it stands.
std::map<std::string, std::uintptr_t> everySeam()
{
    return seamsFilledBy({FilledBy::Assembly, FilledBy::EachGame, FilledBy::Nobody});
}

class GameAssemblyTest : public ::testing::Test {
protected:
    bool runUntil(const std::function<bool()>& done, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (!program->frame())
                return false;
        }
        return done();
    }
    void startToMainMenu()
    {
        program.emplace();
        ASSERT_EQ(program->startToMainMenu("Tester"), "");
    }
    static void expectEmpty(const std::map<std::string, std::uintptr_t>& seams, const char* when)
    {
        for (const auto& [name, held] : seams)
            EXPECT_EQ(held, 0u) << name << " is filled " << when;
    }
    static void expectAsBefore(const std::map<std::string, std::uintptr_t>& before, const char* after)
    {
        for (const auto& [name, held] : everySeam())
            EXPECT_EQ(held, before.count(name) ? before.at(name) : 0u) << name << " is not put back " << after;
    }
    static void expectFilled(const std::map<std::string, std::uintptr_t>& seams, const char* when)
    {
        for (const auto& [name, held] : seams)
            EXPECT_NE(held, 0u) << name << " is empty " << when;
    }
    // What the parts below the engine reach through the seams of its
    // services is what the running engine built, and a fatal text is in the
    // player's language.
    static void expectTheEnginesServices(const char* which)
    {
        SCOPED_TRACE(which);
        ASSERT_NE(kiv, nullptr);
        EXPECT_EQ(ConsolePrinter::active(), static_cast<ConsolePrinter*>(kiv->pConsole.get()));
        EXPECT_EQ(ErrorManager::getDisplay(), static_cast<FatalErrorDisplay*>(kiv->pKivGraphics.get()));
        EXPECT_EQ(Language::getKeyNameTable(), &kiv->pKivInput->keyNames);
        EXPECT_EQ(ObjectLink::getPointerDispatcher(), kiv->pPointerDispatcher.get());
        EXPECT_EQ(ReplicationRole::current(), nullptr) << "no game runs at the main menu";
        const std::u16string english(ErrorManager::englishFatalText(FatalText::MissingFile));
        kiv->pLanguage->setCurrentLanguage(LANGUAGE_GERMAN);
        EXPECT_NE(ErrorManager::fatalText(FatalText::MissingFile, u"QZ7.dat"), formatString(english, u"QZ7.dat"));
        kiv->pLanguage->setCurrentLanguage(LANGUAGE_ENGLISH);
        EXPECT_EQ(ErrorManager::fatalText(FatalText::MissingFile, u"QZ7.dat"), formatString(english, u"QZ7.dat"));
    }

    TemporaryDataHome dataHome;
    std::optional<HeadlessProgram> program;
};

TEST_F(GameAssemblyTest, TheAssemblyFillsEverySeamThatLastsTheRunAndTakesThemOutAgain)
{
    ASSERT_FALSE(SeamBase::all().empty());
    expectEmpty(seamsFilledBy({FilledBy::Assembly}), "before the assembly: something installed itself");

    startToMainMenu();
    if (HasFatalFailure())
        return;
    expectFilled(seamsFilledBy({FilledBy::Assembly}), "once the program has started");
    expectTheEnginesServices("the first program");
    // A game fills its own as it starts.
    expectEmpty(seamsFilledBy({FilledBy::EachGame}), "before a game");
    // The services the shell connects to the game-wide object as its main
    // menu is made.
    const ShellServices& shell = shellServices();
    const GameFlowServices& flow = gameFlowServices();
    const std::pair<const char*, bool> services[] = {
        {"ShellServices::applyConfiguration", bool(shell.applyConfiguration)},
        {"ShellServices::startGame", bool(shell.startGame)},
        {"GameFlowServices::pConfiguration", flow.pConfiguration != nullptr},
        {"GameFlowServices::pProfiles", flow.pProfiles != nullptr},
        {"GameFlowServices::saveUserData", bool(flow.saveUserData)},
        {"GameFlowServices::makeStoryOverlay", bool(flow.makeStoryOverlay)},
        {"GameFlowServices::selectStory", bool(flow.selectStory)},
        {"GameFlowServices::closeScreenWipe", bool(flow.closeScreenWipe)},
        {"ProfileManager::currentProfileChangedHook", bool(Global::active()->profiles.currentProfileChangedHook)},
    };
    for (const auto& [name, bFilled] : services)
        EXPECT_TRUE(bFilled) << name << " is empty at the main menu";

    program.reset();
    expectEmpty(seamsFilledBy({FilledBy::Assembly, FilledBy::EachGame}), "once the program has closed");
    EXPECT_EQ(ConsolePrinter::active(), nullptr);
    EXPECT_EQ(ErrorManager::getDisplay(), nullptr);

    // A program started again in the same process (as the tests do) finds
    // the services of its own engine, not those of the one before.
    startToMainMenu();
    if (HasFatalFailure())
        return;
    expectTheEnginesServices("a second program");
}

// A game started from the menus, and the loopback world of the tools and
// benchmarks on the same program: each fills the seams of a game while it
// runs, and as it ends every seam holds what it held before.
TEST_F(GameAssemblyTest, AGameEndsWithEverySeamAsItFoundIt)
{
    startToMainMenu();
    if (HasFatalFailure())
        return;
    const auto before = everySeam();

    shellServices().startGame(NetRole::GAME_LOCAL, false, false);
    ASSERT_TRUE(runUntil(
        [] {
            ContextNetManager* manager = ContextNetManager::current();
            return manager && manager->client && manager->client->root;
        },
        1000));
    expectFilled(seamsFilledBy({FilledBy::EachGame}), "while a game runs");
    // Left as a player leaves it in a hurry: Ctrl+Alt+X.
    constexpr int kKeyLeftCtrl = 29, kKeyLeftAlt = 56, kKeyX = 45;
    for (int key : {kKeyLeftCtrl, kKeyLeftAlt, kKeyX})
        program->platform.headlessWindow.input.setKey(key, true);
    ASSERT_TRUE(runUntil([] { return ContextNetManager::current() == nullptr && isMainMenuOnTop(); }, 500))
        << "the game ends";
    for (int key : {kKeyLeftCtrl, kKeyLeftAlt, kKeyX})
        program->platform.headlessWindow.input.setKey(key, false);
    expectAsBefore(before, "after a game from the menus");

    {
        HeadlessGameWorld world(2, NetRole::GAME_LOCAL, LineConditions{});
        EXPECT_NE(ControlSource::active(), reinterpret_cast<ControlSource*>(before.at("ControlSource")))
            << "the loopback world plays its own controls";
        EXPECT_NE(WorldPresentation::active(), reinterpret_cast<WorldPresentation*>(before.at("WorldPresentation")))
            << "the loopback world shows its worlds through a presentation of its own";
        EXPECT_TRUE(world.runUntil([&] { return world.allJoined(); }, 10.0));
    }
    expectAsBefore(before, "after a loopback world");
}

}  // namespace
