/*
 * Builds a hidden message list in a context of its own, anchored at the bottom right of the design
 * area. Each tick runs the client, then that context. Each frame may draw the world, then this
 * computer's network statistics, then the context. Connect, disconnect and failure events add a
 * line to the list, and a failure is also reported to the network manager. Datagrams that the
 * network manager takes never reach the client.
 */
#include "shell/GameClient.h"

#include "core/FormatString.h"
#include "core/KivCore.h"
#include "core/ResourceManager.h"
#include "engine/FontStatsLabel.h"
#include "media/Context.h"
#include "media/FontQuad.h"
#include "media/KivGraphics.h"
#include "net/RoleKeyboard.h"
#include "shell/ContextNetManager.h"
#include "shell/GameServer.h"
#include "shell/MessageViewer.h"
#include "text/Language.h"

namespace {

// Right-aligned, the bottom line at the position.
constexpr int32_t kMessageAlignment = 40;
// Up to 4 lines are kept, and each one lasts 4 seconds.
constexpr uint32_t kMessageLines = 4;
constexpr double kMessageLifetime = 4.0;

FontQuad* loadedFontOrNull(const char16_t* name)
{
    ResourceManager* resources = ResourceManager::active();
    return resources ? dynamic_cast<FontQuad*>(resources->find(false, name)) : nullptr;
}

std::u16string text(StringId id, const char16_t* english)
{
    const Language* language = Language::active();
    // With no language loaded, the English text is used instead.
    return language ? std::u16string(language->getText(id)) : std::u16string(english);
}

}  // namespace

GameClient::GameClient(int32_t gameType, std::u16string gameName, double version, std::u16string playerName)
    : Client(gameType, std::move(gameName), version, std::move(playerName), GameServer::kNetworkPeriod),
      ownContext(std::make_unique<Context>())
{
    messageViewer = new MessageViewer;
    const KivGraphics* graphics = KivGraphics::active();
    // Without a graphics device, the design area is taken as 800 by 480.
    const float width = graphics ? float(graphics->designWidth) : 800.0f;
    const float height = graphics ? float(graphics->designHeight) : 480.0f;
    // The right, bottom corner of a centred area: (400, -240) for 800 by 480.
    messageViewer->position = {width / 2.0f, -height / 2.0f, 0.0f};
    if (FontQuad* font = loadedFontOrNull(u"fontSmall")) {
        messageViewer->pFont = font;
        // A negative spacing makes each new line stack upward from the bottom anchor. Without a
        // loaded font, the viewer keeps its own font and spacing.
        messageViewer->lineSpacing = -float(font->fontHeight);
    }
    messageViewer->alignment = kMessageAlignment;
    messageViewer->maxLines = kMessageLines;
    messageViewer->lifetime = kMessageLifetime;
    messageViewer->bBottomAnchored = true;
    messageViewer->bDimOlderLines = true;
    messageViewer->bViewerHidden = true;
    ownContext->addChild(messageViewer);
}

GameClient::~GameClient()
{
    ownContext.reset();
}

void GameClient::tick(double time, double dt)
{
    Client::tick(time, dt);
    ownContext->tickFrame(time, dt);
}

void GameClient::render()
{
    bool bDebugUnlocked = kivCore && !kivCore->bDebugLocked;
    // The world is hidden only when the debug level is unlocked and F2 is held.
    if (!bDebugUnlocked || !pKeyboard || !pKeyboard->isKeyDown(kKeyHideWorld))
        Client::render();
    // The second player at this computer shares the first one's screen.
    if (bHostedGame)
        return;
    // The statistics need both a world root and a loaded tiny font. Without either, they are
    // skipped.
    if (FontQuad* font = loadedFontOrNull(u"fontTiny"); root && font) {
        FontStatsLabel label(*font);
        printStats(statsPosition[0], statsPosition[1], statsPosition[2], label);
    }
    // Drawn last, so the messages appear over the world and the statistics.
    ownContext->renderFrame();
}

void GameClient::onConnect(Node& node)
{
    Client::onConnect(node);
    messageViewer->addMessage(formatString(text(STR_CONNECTEDTO, u"Connected to %s"), node.address.toString()));
}

void GameClient::onDisconnect(Node& node)
{
    Client::onDisconnect(node);
    messageViewer->addMessage(
        formatString(text(STR_DISCONNECTEDFROM, u"Disconnected from %s"), node.address.toString()));
}

void GameClient::onFailure(std::u16string reason)
{
    messageViewer->addMessage(reason);
    // The reason is added to the list first, then reported to the network manager.
    ContextNetManager::reportRoleFailure(*this, reason);
}

void GameClient::serviceInPacket(Packet& datagram)
{
    // The master server's datagrams go to the network manager. Only the ones it does not take are
    // handled by the client.
    if (!ContextNetManager::takeMasterServerDatagram(datagram))
        Client::serviceInPacket(datagram);
}
