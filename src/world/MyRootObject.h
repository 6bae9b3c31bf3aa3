#pragma once
// The root of one game's replicated world (UID 1). The server role makes it
// and starts it; clients receive it like any other object. It holds the
// player list and the game controller, loads the saved game of a local game,
// welcomes and removes players as their machines come and go, finds players
// for other objects, shows system messages, and holds the one overlay that
// stops the game and this machine's chat line.

#include "core/ObjectLink.h"
#include "core/Packet.h"
#include "net/NetRoleState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ChatLine;
class PlayerInfo;
class WorldController;
class WorldOverlay;

class MyRootObject : public NetRoleState {
public:
    KIV_DECLARE_CLASS()

    // Scan codes of the keys that open the pause menu.
    // A received UID counter must leave room for the root and the largest UID.
    static constexpr uint32_t kFirstCountedUID = 2;
    static constexpr uint32_t kLastCountedUID = 0x7FFFFFFEu;

    MyRootObject();
    // The overlay goes through its destroy slot; the chat line and the saved
    // games with the object.
    ~MyRootObject() override;

    void tick(double time, double dt) override;
    void render() override;
    // Children, the controller, the player list, the overlay, then the
    // role's UID counter; what a peer sends is checked before it is taken.
    void netReplicate(Packet& packet) override;
    void addPropertiesTo(PropertyContainer* parent) override;
    bool onEvent(PointerEvent* event) override;

    void start() override;
    void server_playerConnected(Node& node) override;
    void server_playerDisconnected(Node& node) override;

    int32_t getAvailablePlayerID();
    int32_t countPlayers();
    PlayerInfo* findPlayerInfoByHostID(uint32_t hostUID);
    PlayerInfo* findLocalPlayerInfo();
    PlayerInfo* findSoloPlayerInfo();
    PlayerInfo* findRandomPlayerInfo_local();
    WorldController* controller() const;
    WorldOverlay* overlay() const;

    // Remote calls.
    void setContextOverlay(KivBase* newOverlay);
    void local_setContextOverlay(KivBase* newOverlay);
    void closeOverlay();
    void local_closeOverlay();
    // Any machine: asks the server to close the overlay of that UID.
    void requestCloseOverlay(int32_t overlayUID);
    void local_requestCloseOverlay(int32_t overlayUID);
    void addSystemMessage(const std::u16string& text, bool bBeep);
    void local_addSystemMessage(const std::u16string& text, bool bBeep);

    KivBase* playerInfoList = nullptr;
    KivBase* gameController = nullptr;
    std::array<std::unique_ptr<Packet>, 2> savegame;
    KivBase* contextOverlay = nullptr;
    std::unique_ptr<ChatLine> chatInput;
    // Follow the three pointers: an object that ends (the role's end, a
    // peer's network delete) clears its pointer.
    ObjectLink overlayLink{this};
    ObjectLink listLink{this};
    ObjectLink controllerLink{this};

private:
    void tickChat(double time, double dt);
    // Every enemy asks for the controller every tick: the cast of
    // gameController is made again only when the pointer changes, and
    // forgotten wherever it is set.
    mutable const KivBase* controllerCastFrom = nullptr;
    mutable WorldController* controllerCast = nullptr;
    void forgetControllerCast() { controllerCastFrom = nullptr, controllerCast = nullptr; }
    void openPauseMenuOnRequest();
    // On the server: the machine whose player paused the game, while the
    // pause menu that player opened is shown. The pause goes with that player.
    std::optional<uint32_t> pauseHolderHostID;
};
