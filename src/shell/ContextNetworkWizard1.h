#pragma once
// The network wizard's first page: the connection test. It posts a small
// form to the maker's web service; a valid reply names the master server,
// which every internet game then contacts, and may bring a message for the
// player. The test may run in a window (recommended), and the page goes on to
// the speed test whether or not the test succeeded.
//
// The reply comes from outside and is trusted in nothing: the container must
// match its length and digest exactly, only its two keys are read, and what
// is shown of it is bounded.

#include "shell/ContextMenu.h"

#include "core/NetAddress.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ByteBuffer;
class HttpPostRequest;
class MenuItemButton;
class MenuItemCheckBox;
class MessageViewer;

class ContextNetworkWizard1 : public ContextMenu {
public:
    static constexpr uint32_t kReplyMagic = 0x01020304;
    static constexpr uint32_t kReplyHeaderBytes = 24;
    // The UDP port of the game, opened once so that a firewall asks now.
    static constexpr uint16_t kGamePort = 23006;
    // At most this much of a message or of a plain-text reply is shown.
    static constexpr size_t kMaxShownLines = 9;
    static constexpr size_t kMaxShownCharacters = 256;

    ContextNetworkWizard1();
    ~ContextNetworkWizard1() override;

    void tickContents(double time, double dt) override;

    // What a reply body says.
    struct Reply {
        std::optional<NetAddress> masterServer;
        // For the player, each line at most kMaxShownCharacters long.
        std::vector<std::u16string> lines;
        // For the log, when the body was refused; null otherwise.
        const char16_t* problem = nullptr;
    };

    // What the player reads about a failed request, in the chosen language.
    static std::u16string failureText(const HttpPostRequest& request);

    // The payload of a reply container, or null when its length or digest is wrong.
    static std::unique_ptr<ByteBuffer> decodeReply(const ByteBuffer& body);
    // A container's master server and message, or a plain text's lines (the
    // web service's own error pages), or the reason it was refused.
    static Reply readReply(const ByteBuffer& body);

    MessageViewer* pMessages = nullptr;
    std::unique_ptr<HttpPostRequest> pRequest;
    MenuItemButton* pNextButton = nullptr;
    MenuItemButton* pHelpButton = nullptr;
    MenuItemCheckBox* pDesktopBox = nullptr;
    bool bSavedFullScreen = false;
    bool bRunOnDesktop = true;

private:
    void reportFinishedRequest();
    void onNext();
    void startTest();
    void restoreDisplay();
};
