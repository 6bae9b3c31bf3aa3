#include "shell/GameAssembly.h"

#include "app/MyGlobal.h"
#include "app/ShellScreens.h"
#include "core/ConsolePrinter.h"
#include "core/ErrorManager.h"
#include "core/ObjectLink.h"
#include "core/ReplicationRole.h"
#include "cutscenes/EnergyPullStreak.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/GameWideObject.h"
#include "flow/GameController.h"
#include "media/KivGraphics.h"
#include "media/KivInput.h"
#include "media/PointerDispatcher.h"
#include "net/NetRole.h"
#include "shell/ContextChatInput.h"
#include "shell/ContextHighScores.h"
#include "shell/ContextMainMenu.h"
#include "shell/ContextOptions.h"
#include "shell/ContextPauseMenu.h"
#include "shell/ContextPopup.h"
#include "shell/ContextSoloGame.h"
#include "shell/GameShellScreens.h"
#include "shell/OverlayStack.h"
#include "text/Language.h"
#include "weapons/WeaponsEquipment.h"
#include "world/ChatLine.h"
#include "world/ControlSource.h"
#include "world/FlareBig.h"
#include "world/InputControlSource.h"
#include "world/ShipEquipment.h"
#include "world/WorldController.h"
#include "world/WorldOverlay.h"

namespace {

// What the assembly installs lasts the whole run; none of these installs
// anything by itself.
InputControlSource playersControls;
WeaponsEquipment weaponsEquipment;
GameShellScreens shellScreens{playersControls};

// How each engine service is found: the live one, which the engine builds
// and tears down (and tests build on their own); none while there is none.
ConsolePrinter* liveConsole()
{
    return ActiveInstance<Console>::active();
}

// Only a device that has finished starting shows a fatal error: one raised
// while it starts, or as it goes, reaches standard error and the windowless
// message box.
FatalErrorDisplay* startedGraphics()
{
    KivGraphics* graphics = KivGraphics::active();
    return graphics && graphics->bStarted ? graphics : nullptr;
}

Language::KeyNames* liveKeyNames()
{
    KivInput* input = KivInput::active();
    return input ? &input->keyNames : nullptr;
}

PointerDispatcher* liveDispatcher()
{
    return PointerDispatcher::active();
}

ReplicationRole* runningRole()
{
    return NetRole::current();
}

void connectEngineServices()
{
    ConsolePrinter::setFinder(liveConsole);
    ErrorManager::setDisplayFinder(startedGraphics);
    ErrorManager::setFatalTextTranslator(Language::fatalTextInCurrentLanguage);
    Language::setKeyNameTableFinder(liveKeyNames);
    ObjectLink::setPointerDispatcherFinder(liveDispatcher);
    ReplicationRole::setFinder(runningRole);
}

// Fills an empty seam as the assembly does; whether it did.
template <class Finder>
bool fillIfEmpty(Finder held, void (*fill)(Finder), Finder finder)
{
    if (held)
        return false;
    fill(finder);
    return true;
}

}  // namespace

EngineServicesConnection::EngineServicesConnection()
    : bConsole(fillIfEmpty(ConsolePrinter::finder(), ConsolePrinter::setFinder, &liveConsole)),
      bDisplay(fillIfEmpty(ErrorManager::displayFinder(), ErrorManager::setDisplayFinder, &startedGraphics)),
      bTranslator(fillIfEmpty(ErrorManager::fatalTextTranslator(), ErrorManager::setFatalTextTranslator,
                              &Language::fatalTextInCurrentLanguage)),
      bKeyNames(fillIfEmpty(Language::keyNameTableFinder(), Language::setKeyNameTableFinder, &liveKeyNames)),
      bDispatcher(
          fillIfEmpty(ObjectLink::pointerDispatcherFinder(), ObjectLink::setPointerDispatcherFinder, &liveDispatcher)),
      bRole(fillIfEmpty(ReplicationRole::finder(), ReplicationRole::setFinder, &runningRole))
{
}

EngineServicesConnection::~EngineServicesConnection()
{
    if (bConsole)
        ConsolePrinter::setFinder(nullptr);
    if (bDisplay)
        ErrorManager::setDisplayFinder(nullptr);
    if (bTranslator)
        ErrorManager::setFatalTextTranslator(nullptr);
    if (bKeyNames)
        Language::setKeyNameTableFinder(nullptr);
    if (bDispatcher)
        ObjectLink::setPointerDispatcherFinder(nullptr);
    if (bRole)
        ReplicationRole::setFinder(nullptr);
}

void assembleGame()
{
    // First, how the parts below the engine find its services (the console,
    // the fatal error display and texts, the key labels, the pointer
    // dispatcher, the running network role): the engine, built as the window
    // opens, and every part it builds reach for them from their first step.
    connectEngineServices();

    // The screen stack asks through the shell's pop-up before closing a
    // screen on Escape.
    ContextManager::setConfirmationMaker(ContextPopup::makeConfirmation);

    // What a game's worlds are made of: the game's controller, the players'
    // controls (they read the game-wide settings once the shell has
    // connected them), the ships' weapons, launcher and ring, the energy
    // pull's streaks in the big flares, the story scenes between planets and
    // the screen wipe they close, the pause menu and the chat line.
    WorldController::setMaker(GameController::make);
    ControlSource::install(&playersControls);
    ShipEquipment::install(&weaponsEquipment);
    EnergyPullStreak::installInBigFlares();
    OverlayStack::installAsTheStoryOverlay();
    WorldOverlay::setPauseMenuMaker([] { return static_cast<KivBase*>(new ContextPauseMenu); });
    ChatLine::setMaker([] { return static_cast<ChatLine*>(new ContextChatInput); });

    // The pages the main menu opens.
    ContextMainMenu::setScreenMaker(ContextMainMenu::SOLO_GAME,
                                    [] { return static_cast<Context*>(new ContextSoloGame); });
    ContextMainMenu::setScreenMaker(ContextMainMenu::OPTIONS, [] { return static_cast<Context*>(new ContextOptions); });
    ContextMainMenu::setScreenMaker(ContextMainMenu::HALL_OF_FAME,
                                    [] { return static_cast<Context*>(new ContextHighScores); });

    // Last, the two the engine reaches for as its window opens: the
    // game-wide object's maker, and the shell's screens, which that object
    // asks for its loader's bar and its main menu. Making the main menu
    // connects the services above to the game-wide object.
    ShellScreens::install(&shellScreens);
    GameWideObject::setMaker(MyGlobal::make);
}

void disassembleGame()
{
    GameWideObject::setMaker(nullptr);
    ShellScreens::install(nullptr);
    for (int destination = 0; destination < ContextMainMenu::DESTINATION_COUNT; ++destination)
        ContextMainMenu::setScreenMaker(ContextMainMenu::Destination(destination), nullptr);
    ChatLine::setMaker(nullptr);
    WorldOverlay::setPauseMenuMaker(nullptr);
    OverlayStack::uninstallAsTheStoryOverlay();
    FlareBig::setStreakMaker(nullptr);
    ShipEquipment::install(nullptr);
    ControlSource::install(nullptr);
    WorldController::setMaker(nullptr);
    ContextManager::setConfirmationMaker(nullptr);
    ReplicationRole::setFinder(nullptr);
    ObjectLink::setPointerDispatcherFinder(nullptr);
    Language::setKeyNameTableFinder(nullptr);
    ErrorManager::setFatalTextTranslator(nullptr);
    ErrorManager::setDisplayFinder(nullptr);
    ConsolePrinter::setFinder(nullptr);
}
