/*
 * The root state of a game session. Through links it holds the player list, the game controller
 * and the current overlay, and it replicates them with the role's next object UID; start makes the
 * list and the controller. The server adds and removes PlayerInfo children as machines join and
 * leave, and opens the pause menu on escape or pause. Overlay changes and system messages go out
 * as remote calls whose local_ methods run on each machine. While an overlay is up, tick and
 * render give it the frame in place of the world below.
 */
#include "world/MyRootObject.h"

#include "app/ProfileData.h"
#include "core/AddProperty.h"
#include "core/ChildIterator.h"
#include "core/FormatString.h"
#include "core/GlobalRandom.h"
#include "core/Logger.h"
#include "core/PointerEvent.h"
#include "media/KivInput.h"
#include "net/NetRandomSeedCall.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "net/SpawnableClasses.h"
#include "text/Language.h"
#include "world/ChatLine.h"
#include "world/ControlSource.h"
#include "world/MyRootObjectCloseOverlayCall.h"
#include "world/MyRootObjectRequestCloseOverlayCall.h"
#include "world/MyRootObjectSetOverlayCall.h"
#include "world/MyRootObjectSystemMessageCall.h"
#include "world/PlayerInfo.h"
#include "world/WorldAssert.h"
#include "world/WorldConsole.h"
#include "world/WorldController.h"
#include "world/WorldOverlay.h"
#include "world/WorldPresentation.h"
#include "world/WorldProfile.h"

#include <array>

KIV_REGISTER_GAME_CLASS(MyRootObject, NetRoleState, RuntimeClass::nameToClassID(u"MyRootObject"))
KIV_SPAWNABLE(MyRootObject)

namespace {

// Gives the active language's text, or the given English when no language is active.
std::u16string languageText(StringId id, const char16_t* english)
{
    const Language* language = Language::active();
    return language ? std::u16string(language->getText(id)) : std::u16string(english);
}

}  // namespace

MyRootObject::MyRootObject() = default;

MyRootObject::~MyRootObject()
{
    // An overlay still shown when the root goes is destroyed with it.
    if (KivBase* shown = overlayLink.pTarget)
        shown->destroy();
}

void MyRootObject::addPropertiesTo(PropertyContainer* parent)
{
    NetRoleState::addPropertiesTo(parent);
    addPropertyPointer(&playerInfoList, parent, u"playerInfoList");
    addPropertyPointer(&gameController, parent, u"gameController");
    addPropertyPointer(&contextOverlay, parent, u"contextOverlay");
}

bool MyRootObject::onEvent(PointerEvent* event)
{
    // Only a cleared link is handled here: the pointer that link guards is nulled. For the
    // controller the cast cache is dropped as well.
    if (event->kind != EVENT_LINKCLEARED)
        return NetRoleState::onEvent(event);
    if (event->link == &overlayLink)
        contextOverlay = nullptr;
    else if (event->link == &listLink)
        playerInfoList = nullptr;
    else if (event->link == &controllerLink) {
        gameController = nullptr;
        forgetControllerCast();
    }
    return true;
}

WorldController* MyRootObject::controller() const
{
    // The dynamic_cast is cached against the pointer it came from, and is redone only when
    // gameController differs. forgetControllerCast is called wherever gameController is set.
    if (controllerCastFrom != gameController) {
        controllerCastFrom = gameController;
        controllerCast = dynamic_cast<WorldController*>(gameController);
    }
    return controllerCast;
}

WorldOverlay* MyRootObject::overlay() const
{
    return dynamic_cast<WorldOverlay*>(contextOverlay);
}

void MyRootObject::netReplicate(Packet& packet)
{
    NetRoleState::netReplicate(packet);
    NetRole* role = NetRole::current();
    // Reads land in locals, so nothing changes until the values pass the checks below. When
    // writing, the current pointers are sent.
    KivBase* readController = gameController;
    KivBase* readList = playerInfoList;
    KivBase* readOverlay = contextOverlay;
    packet.doPointer2(readController);
    packet.doPointer2(readList);
    packet.doPointer2(readOverlay);
    // A writer with no role sends 0.
    uint32_t next = role ? uint32_t(role->nextObjectUID) : 0;
    packet.doUInt(next);
    if (packet.bWriting)
        return;
    // A peer's counter out of range would hand out UID 0, 1 or a UID past
    // the largest; a controller or overlay of another kind breaks every rule.
    if (!role || next < kFirstCountedUID || next > kLastCountedUID ||
        (readController && !dynamic_cast<WorldController*>(readController)) ||
        (readOverlay && !dynamic_cast<WorldOverlay*>(readOverlay)))
        packet.setError();
    if (packet.hasError())
        return;
    // Every pointer is paired with its link again, so a later clear of the target nulls the field
    // through onEvent.
    gameController = readController;
    forgetControllerCast();
    controllerLink.setTarget(readController);
    playerInfoList = readList;
    listLink.setTarget(readList);
    contextOverlay = readOverlay;
    overlayLink.setTarget(readOverlay);
    role->nextObjectUID = int32_t(next);
}

void MyRootObject::start()
{
    // start needs a current role. It makes the player list, registers it and adds it to the tree
    // with rpcAddChild.
    NetRole& role = *NetRole::current();
    playerInfoList = new KivBase;
    listLink.setTarget(playerInfoList);
    role.registerObject(playerInfoList);
    rpcAddChild(playerInfoList);

    ProfileData* profile = WorldProfile::current();
    if (role.gameType == NetRole::GAME_LOCAL && profile) {
        // In a local game, slots 0 and then 1 are tried. Only the first savegame found is kept.
        for (int slot = 0; slot < 2; ++slot) {
            if (std::unique_ptr<Packet> found = profile->loadSavegamePacket(slot)) {
                savegame[size_t(slot)] = std::move(found);
                printWorldLine(u"MyRootObject::start", formatString(u"Found savegame type %d. ", slot));
                break;
            }
        }
    }

    WorldController::Maker maker = WorldController::maker();
    // With no controller maker the root runs without a controller.
    if (!maker)
        return;
    WorldController* made = maker();
    // The controller's KivBase is what gets linked, registered and replicated. construct runs
    // after registration, then the post-replicate and initial-state calls, and the controller
    // joins the tree last.
    gameController = made->controllerObject();
    forgetControllerCast();
    controllerLink.setTarget(gameController);
    role.registerObject(gameController);
    made->construct();
    gameController->rpcNetPostReplicate();
    gameController->rpcNetOnInitialState();
    rpcAddChild(gameController);
}

void MyRootObject::server_playerConnected(Node& node)
{
    NetRole& role = *NetRole::current();
    auto* player = new PlayerInfo;
    role.registerObject(player);
    // The lowest free ID, or −1 after reporting an error when all 16 are taken.
    int32_t id = getAvailablePlayerID();
    player->construct(node.nodeUID, id, node.name);
    player->rpcNetPostReplicate();
    player->rpcNetOnInitialState();
    playerInfoList->rpcAddChild(player);
    printWorldLine(u"MyRootObject::server_playerConnected", formatString(u"Player '%s' joined.", node.name));
    addSystemMessage(formatString(languageText(STR_PLAYERJOINED, u"Player '%s' joined."), node.name), false);

    // Each time a player joins, a fresh seed goes out in a remote call on this root.
    NetRandomSeedCall seed;
    seed.target = this;
    seed.seed = globalRandom32();
    seed.callRemote();
}

void MyRootObject::server_playerDisconnected(Node& node)
{
    PlayerInfo* player = findPlayerInfoByHostID(node.nodeUID);
    // The return here means no message is shown for a machine that had no PlayerInfo.
    if (!player) {
        // A machine that leaves before its player was made has nothing to remove.
        Logger::logFrom(u"MyRootObject::server_playerDisconnected",
                        formatString(u"Node %08x left without a player.", node.nodeUID));
        return;
    }
    printWorldLine(u"MyRootObject::server_playerDisconnected", formatString(u"Player '%s' left.", player->name));
    addSystemMessage(formatString(languageText(STR_PLAYERLEFT, u"Player '%s' has left the game."), player->name),
                     false);
    player->destroy();
    // A pause whose player has gone would hold the others under a menu they
    // never opened: the game goes on without him.
    if (contextOverlay && pauseHolderHostID == node.nodeUID)
        closeOverlay();
}

int32_t MyRootObject::getAvailablePlayerID()
{
    // Marks the IDs 0 to 15 held by players and ignores any outside that range. For example,
    // players with 0, 1 and 3 leave 2 as the answer.
    std::array<bool, 16> used{};
    if (playerInfoList)
        for (ChildIterator walk(playerInfoList); !walk.done(); walk.next()) {
            auto* player = dynamic_cast<PlayerInfo*>(walk.current());
            int32_t id = player ? player->playerID : -1;
            if (id >= 0 && id < int32_t(used.size()))
                used[size_t(id)] = true;
        }
    for (int32_t id = 0; id < int32_t(used.size()); ++id)
        if (!used[size_t(id)])
            return id;
    KIV_ERROR(u"No available player IDs!");
    return -1;
}

int32_t MyRootObject::countPlayers()
{
    // Counts every child of the list, whatever its type.
    return playerInfoList ? playerInfoList->countChildren() : 0;
}

PlayerInfo* MyRootObject::findPlayerInfoByHostID(uint32_t hostUID)
{
    if (!playerInfoList)
        return nullptr;
    for (ChildIterator walk(playerInfoList); !walk.done(); walk.next()) {
        auto* player = dynamic_cast<PlayerInfo*>(walk.current());
        if (player && player->hostID == hostUID)
            return player;
    }
    return nullptr;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo()
{
    NetRole* role = NetRole::current();
    // Asserts a client role, then looks up the player whose hostID is this machine's hostUID.
    if (!role || role->bIsServer)
        KIV_ASSERT_FAILED("THEROLE->isClient()");
    return findPlayerInfoByHostID(role->hostUID);
}

PlayerInfo* MyRootObject::findSoloPlayerInfo()
{
    NetRole* role = NetRole::current();
    if (!role || role->gameType != NetRole::GAME_LOCAL)
        KIV_ASSERT_FAILED("THEROLE->gameType==NetRole::GAME_LOCAL");
    // A local game must have exactly one player, which is the list's first child.
    if (countPlayers() != 1)
        KIV_ASSERT_FAILED("countPlayers()==1");
    return dynamic_cast<PlayerInfo*>(playerInfoList->getFirstChild());
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local()
{
    NetRole* role = NetRole::current();
    if (role && role->bExecutesOnServer && role->bExecutesOnClient)
        KIV_ASSERT_FAILED("!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)");
    int32_t count = countPlayers();
    if (count == 0)
        return nullptr;
    // The draw is reduced modulo the count, then the sibling links are walked. For example, 3
    // players and a draw of 7 give index 1, the second child.
    int32_t index = int32_t(globalRandomDraw() % uint32_t(count));
    BasicLink* child = playerInfoList->pFirstChild;
    while (index-- > 0)
        child = child->pNext;
    return dynamic_cast<PlayerInfo*>(child);
}

void MyRootObject::setContextOverlay(KivBase* newOverlay)
{
    // Runs local_setContextOverlay on each machine the call reaches.
    MyRootObjectSetOverlayCall call;
    call.target = this;
    call.overlay = newOverlay;
    call.callRemote();
}

void MyRootObject::local_setContextOverlay(KivBase* newOverlay)
{
    NetRole* role = NetRole::current();
    // Only a client winds down the presentation's transition and activates the overlay. The server
    // just records the pointer and link.
    if (role && role->isClient()) {
        if (WorldPresentation* presentation = WorldPresentation::active())
            presentation->windDownTransition();
        if (auto* opened = dynamic_cast<WorldOverlay*>(newOverlay))
            opened->onActivate();
    }
    contextOverlay = newOverlay;
    overlayLink.setTarget(newOverlay);
}

void MyRootObject::closeOverlay()
{
    MyRootObjectCloseOverlayCall call;
    call.target = this;
    call.callRemote();
}

void MyRootObject::local_closeOverlay()
{
    NetRole* role = NetRole::current();
    if (role && role->isClient()) {
        if (WorldPresentation* presentation = WorldPresentation::active())
            presentation->windDownTransition();
        // The client calls onClose before the overlay is destroyed below.
        if (WorldOverlay* shown = overlay())
            shown->onClose();
    }
    // The field, holder and link are cleared before destroy, so nothing keeps the closing overlay.
    KivBase* closing = contextOverlay;
    contextOverlay = nullptr;
    pauseHolderHostID.reset();
    overlayLink.setTarget(nullptr);
    if (closing)
        closing->destroy();
    // The server then marks each player's input consumed.
    if (role && role->bIsServer && playerInfoList)
        for (ChildIterator walk(playerInfoList); !walk.done(); walk.next())
            if (auto* player = dynamic_cast<PlayerInfo*>(walk.current()))
                player->bInputConsumed = true;
}

void MyRootObject::requestCloseOverlay(int32_t overlayUID)
{
    MyRootObjectRequestCloseOverlayCall call;
    call.target = this;
    call.overlayUID = overlayUID;
    call.callRemote();
}

void MyRootObject::local_requestCloseOverlay(int32_t overlayUID)
{
    // Closes only if the current overlay still has that UID. A request for an overlay already
    // replaced or closed does nothing.
    if (contextOverlay && contextOverlay->objectUID == overlayUID)
        closeOverlay();
}

void MyRootObject::addSystemMessage(const std::u16string& text, bool bBeep)
{
    MyRootObjectSystemMessageCall call;
    call.target = this;
    // The text is cut to the call's maximum length before it is sent.
    call.text = text.substr(0, MyRootObjectSystemMessageCall::kMaxLength);
    call.bBeep = bBeep;
    call.callRemote();
}

void MyRootObject::local_addSystemMessage(const std::u16string& text, bool bBeep)
{
    NetRole* role = NetRole::current();
    if (!role || role->bIsServer)
        KIV_ASSERT_FAILED("THEROLE->isClient()");
    if (WorldPresentation* presentation = WorldPresentation::active()) {
        presentation->systemMessage(text);
        // No beep when the role has bHostedGame set.
        if (bBeep && !role->bHostedGame)
            presentation->playSound(u"messageBeep");
    }
}

void MyRootObject::tickChat(double time, double dt)
{
    NetRole* role = NetRole::current();
    // Chat runs only on clients in LAN or internet games.
    if (!role || role->bIsServer ||
        (role->gameType != NetRole::GAME_LAN && role->gameType != NetRole::GAME_INTERNET))
        return;
    ControlSource* controls = ControlSource::active();
    // A chat line opens when the chat key is released and none is open. A finished one is dropped
    // before it would tick again.
    if (!chatInput && controls && controls->read(role->hostUID, 0).bChatKeyReleased)
        if (ChatLine::Maker maker = ChatLine::maker())
            chatInput.reset(maker());
    if (chatInput && chatInput->isFinished())
        chatInput.reset();
    if (chatInput)
        chatInput->tickFrame(time, dt);
}

void MyRootObject::tick(double time, double dt)
{
    tickChat(time, dt);
    NetRole* role = NetRole::current();
    // While an overlay is up the base tick is skipped. Only the player list ticks, and on clients
    // so does the overlay's frame.
    if (contextOverlay) {
        if (playerInfoList)
            playerInfoList->tick(time, dt);
        if (role && role->isClient())
            if (WorldOverlay* shown = overlay())
                shown->tickFrame(time, dt);
    } else {
        NetRoleState::tick(time, dt);
    }
    // The server looks for pause requests after the frame's tick.
    if (role && role->bIsServer)
        openPauseMenuOnRequest();
}

void MyRootObject::openPauseMenuOnRequest()
{
    // No new menu opens while any overlay is up.
    if (contextOverlay || !playerInfoList)
        return;
    std::optional<uint32_t> requestedBy;
    // The first player in list order whose pressed key is escape or pause opens the menu.
    for (ChildIterator walk(playerInfoList); !walk.done() && !requestedBy; walk.next()) {
        auto* player = dynamic_cast<PlayerInfo*>(walk.current());
        int32_t key = player ? player->input.pressedKey : 0;
        if (key == KivInput::kKeyEscape || key == KivInput::kKeyPause)
            requestedBy = player->hostID;
    }
    WorldOverlay::Maker maker = WorldOverlay::pauseMenuMaker();
    if (!requestedBy || !maker)
        return;
    KivBase* menu = maker();
    // The menu is registered before setContextOverlay sends it. The holder is recorded so that his
    // leaving closes it.
    NetRole::current()->registerObject(menu);
    setContextOverlay(menu);
    pauseHolderHostID = requestedBy;
}

void MyRootObject::render()
{
    NetRole* role = NetRole::current();
    // The second player at a shared computer sees the first one's picture,
    // and over the game behind the first one's pause menu, his own HUD.
    const bool bSecondPlayer = role && role->bHostedGame;
    // No overlay: the world is drawn. An overlay showing the game behind, for the second player:
    // the world is drawn. Any WorldOverlay for the first player: the overlay's frame is drawn. Any
    // other case draws neither, only chat.
    WorldOverlay* shown = contextOverlay ? overlay() : nullptr;
    if (!contextOverlay || (bSecondPlayer && shown && shown->showsGameBehind()))
        NetRoleState::render();
    else if (shown && !bSecondPlayer)
        shown->renderFrame();
    // Chat is drawn last, over either picture.
    if (chatInput)
        chatInput->renderFrame();
}
