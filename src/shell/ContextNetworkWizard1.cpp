/*
 * Runs the connection test page of the network wizard. The first Next may switch to a window, and
 * a later Next opens and closes the game's UDP port and then starts an HTTP POST to the web
 * service. tickContents watches the request, and when it ends, reportFinishedRequest adds the
 * failure text or the reply's lines to the message viewer, stores a valid master server in the
 * configuration and enables Next again. Because pRequest then stays set, the next Next puts the
 * saved full-screen setting back and opens the speed test. The static readReply and decodeReply
 * check the reply container before they read it.
 */
#include "shell/ContextNetworkWizard1.h"

#include "app/GameConfiguration.h"
#include "core/ByteBuffer.h"
#include "core/FormatString.h"
#include "core/HttpPostRequest.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/MD5Context.h"
#include "core/MemoryIniFile.h"
#include "core/NetAddress.h"
#include "core/WideString.h"
#include "media/FontQuad.h"
#include "platform/UdpSocket.h"
#include "shell/ContextHelp.h"
#include "shell/ContextSpeedTest.h"
#include "shell/MenuItemBackButton.h"
#include "shell/MenuItemButton.h"
#include "shell/MenuItemCheckBox.h"
#include "shell/MenuPage.h"
#include "shell/MessageViewer.h"
#include "shell/ShellServices.h"
#include "shell/WebService.h"

#include <cstdio>
#include <cstring>

namespace {

// Every log line of this page is written under this name, and each one is reached from
// tickContents through reportFinishedRequest or onNext.
constexpr char16_t kFunction[] = u"ContextNetworkWizard1::tickContents";

void logProblem(const char16_t* problem)
{
    Logger::logFrom(kFunction, problem);
}

// Four numbers of 0 to 255, a colon and a port of 1 to 65535, as
// "%d.%d.%d.%d:%d" reads them. The reply is the web service's: a larger
// number would wrap to another address or port.
bool isAddressWithPort(const std::u16string& value)
{
    // sscanf reads narrow text, so each character outside ASCII becomes '?', which matches neither
    // a digit nor a separator.
    std::string narrow;
    for (char16_t c : value)
        narrow.push_back(c < 0x80 ? char(c) : '?');
    int part[4] = {};
    int port = 0;
    if (std::sscanf(narrow.c_str(), "%d.%d.%d.%d:%d", &part[0], &part[1], &part[2], &part[3], &port) != 5)
        return false;
    for (int number : part)
        if (number < 0 || number > 255)
            return false;
    return port >= 1 && port <= 65535;
}

// A text from outside: cut to a few lines' worth before it is laid out.
std::u16string cut(std::u16string text)
{
    // Sizes count UTF-16 units: a 300-unit message keeps its first 256, and shorter text is
    // unchanged.
    if (text.size() > ContextNetworkWizard1::kMaxShownCharacters)
        text.resize(ContextNetworkWizard1::kMaxShownCharacters);
    return text;
}

// The result may be null, and every caller in this file checks it before use.
GameConfiguration* wizardConfiguration()
{
    return shellServices().pConfiguration;
}

}  // namespace

ContextNetworkWizard1::ContextNetworkWizard1()
{
    MenuPage::prepare(*this);
    // The desktop box starts ticked only while the configuration does not mark the wizard done.
    // The full-screen flag is kept so that restoreDisplay can put it back.
    if (const GameConfiguration* c = wizardConfiguration()) {
        bSavedFullScreen = c->bFullScreen;
        bRunOnDesktop = !c->bNetworkWizardDone;
    }
    MenuPage::addTitle(*this, STR_NETWORKWIZARD);

    pMessages = new MessageViewer;
    // The messages start four and a half medium-font heights from the origin, below the title.
    pMessages->position = {0.0f, 4.5f * float(MenuPage::font(u"fontMedium")->fontHeight), 0.0f};
    addChild(pMessages);
    // STR_NULL becomes an empty message, a blank line after the first intro line.
    for (StringId line : {STR_NETTESTINTRO1, STR_NULL, STR_NETTESTINTRO2, STR_NETTESTINTRO3, STR_NETTESTINTRO4})
        pMessages->addMessage(line == STR_NULL ? std::u16string() : MenuPage::text(line));

    using MenuPage::text;
    MenuPage::addBackButton(*this, STR_CANCEL);
    pNextButton = new MenuItemButton(305.0f, -float(edgeY), 0.0f, text(STR_NEXT), u"");
    pNextButton->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(pNextButton);
    pHelpButton = new MenuItemButton(0.0f, -float(edgeY), 0.0f, text(STR_HELP), u"");
    pHelpButton->setFrameWidth(MenuPage::kBackButtonWidth);
    addMenuItem(pHelpButton);
    // The box writes straight into bRunOnDesktop through the pointer, and sits one item spacing
    // from Next's row.
    pDesktopBox = new MenuItemCheckBox(305.0f, -float(edgeY) + float(itemSpacing), 0.0f, text(STR_RUNTESTONDESKTOP),
                                       text(STR_RUNTESTONDESKTOPHINT), &bRunOnDesktop);
    addMenuItem(pDesktopBox);
    // A game that is already windowed has nothing to switch, so the box is hidden and disabled
    // from the start.
    if (const GameConfiguration* c = wizardConfiguration(); c && !c->bFullScreen) {
        pDesktopBox->bDisabled = true;
        pDesktopBox->bHidden = true;
    }
}

// A request still on its way is cancelled by its own destructor.
ContextNetworkWizard1::~ContextNetworkWizard1()
{
    // Puts back the full-screen value saved in the constructor. After onNext has already done so,
    // this sets the same value again.
    restoreDisplay();
}

void ContextNetworkWizard1::restoreDisplay()
{
    if (GameConfiguration* c = wizardConfiguration())
        c->bFullScreen = bSavedFullScreen;
    shellServices().apply();
}

void ContextNetworkWizard1::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    // Checked on every tick. reportFinishedRequest sets the state to kIdle, so each finished
    // request is reported only once.
    if (pRequest && (pRequest->state == HttpPostRequest::kFailed || pRequest->state == HttpPostRequest::kDone))
        reportFinishedRequest();
    if (pNextButton->bClicked) {
        pNextButton->bClicked = false;
        onNext();
    }
    if (pHelpButton->bClicked) {
        pHelpButton->bClicked = false;
        MenuPage::open(*this, new ContextHelp);
    }
}

// On failure, adds the cause and two lines of advice. On success, adds the reply's lines between
// the success and done texts, and logs the reason when the body was refused.
void ContextNetworkWizard1::reportFinishedRequest()
{
    const int32_t state = pRequest->state;
    if (state == HttpPostRequest::kFailed) {
        Logger::logFrom(kFunction, u"Connection test failed: " + pRequest->resultText);
        pMessages->addMessage(failureText(*pRequest));
        pMessages->addMessage(MenuPage::text(STR_CHECKCONNECTION));
        pMessages->addMessage(MenuPage::text(STR_NETTESTFAIL1));
    } else {
        pMessages->addMessage(MenuPage::text(STR_NETTESTSUCCESS));
        const Reply reply = readReply(pRequest->reply);
        if (reply.problem)
            logProblem(reply.problem);
        // A missing or invalid address leaves masterServerAddress as onNext cleared it, an empty
        // NetAddress.
        if (GameConfiguration* c = wizardConfiguration(); c && reply.masterServer)
            c->masterServerAddress = *reply.masterServer;
        for (const std::u16string& line : reply.lines)
            pMessages->addMessage(line);
        pMessages->addMessage(MenuPage::text(STR_DONEDOT));
    }
    // pRequest is kept, only made idle. Its being non-null is what makes the next Next open the
    // speed test.
    pRequest->state = HttpPostRequest::kIdle;
    pNextButton->bDisabled = false;
}

std::u16string ContextNetworkWizard1::failureText(const HttpPostRequest& request)
{
    using Failure = HttpPostRequest::Failure;
    // Refused shows the HTTP status code in its text. None and NotSent, and any value not named
    // here, fall through to the no-request text.
    switch (request.failure) {
    case Failure::Unreachable: return MenuPage::text(STR_HTTPUNREACHABLE);
    case Failure::TimedOut: return MenuPage::text(STR_HTTPTIMEDOUT);
    case Failure::BadReply: return MenuPage::text(STR_HTTPBADREPLY);
    case Failure::CutShort: return MenuPage::text(STR_HTTPCUTSHORT);
    case Failure::Refused: return formatString(MenuPage::text(STR_HTTPREFUSED), request.statusCode);
    case Failure::None:
    case Failure::NotSent: break;
    }
    return MenuPage::text(STR_HTTPNOREQUEST);
}

ContextNetworkWizard1::Reply ContextNetworkWizard1::readReply(const ByteBuffer& body)
{
    Reply reply;
    // A body is taken as a container when its first four bytes, read little-endian, equal
    // kReplyMagic.
    if (body.size >= 4 && readLittleEndian32(body.pData) == kReplyMagic) {
        std::unique_ptr<ByteBuffer> payload = decodeReply(body);
        if (!payload) {
            reply.problem = u"Could not decode reply!";
            return reply;
        }
        MemoryIniFile ini(*payload);
        // Both keys are read from the unnamed section. An address that fails isAddressWithPort
        // leaves masterServer empty.
        if (ini.hasKey(u"", u"masterServer")) {
            const std::u16string address = ini.getString(u"", u"masterServer");
            if (isAddressWithPort(address))
                reply.masterServer = NetAddress(address);
        }
        if (ini.hasKey(u"", u"message"))
            reply.lines.push_back(cut(ini.getString(u"", u"message")));
        return reply;
    }
    // Only the first four bytes, or fewer, are checked for the range 32 to 127. An empty body
    // counts as unprintable, and a two-byte "OK" passes.
    bool bPrintable = body.size > 0;
    for (uint32_t i = 0; i < std::min<uint32_t>(body.size, 4); ++i)
        bPrintable = bPrintable && body.pData[i] >= 32 && body.pData[i] <= 127;
    if (!bPrintable) {
        reply.problem = u"Received unprintable reply!";
        return reply;
    }
    // All lines are read, but only the first kMaxShownLines (9) are kept, each cut to 256 units.
    for (const std::u16string& line : splitLines(body.toWideString()))
        if (reply.lines.size() < kMaxShownLines)
            reply.lines.push_back(cut(line));
    return reply;
}

// The header holds the magic at offset 0, the payload length at 4 and the 16-byte MD5 of the
// payload at 8, and the payload starts at 24. E.g. a 30-byte body needs 6 at offset 4 and the
// digest of bytes 24 to 29.
std::unique_ptr<ByteBuffer> ContextNetworkWizard1::decodeReply(const ByteBuffer& body)
{
    // The size check comes first, so the reads at offsets 4 and 8 stay inside the body. A payload
    // with bytes missing or added does not match the stored length and is refused.
    if (body.size < kReplyHeaderBytes || readLittleEndian32(body.pData) != kReplyMagic ||
        readLittleEndian32(body.pData + 4) != body.size - kReplyHeaderBytes)
        return nullptr;
    const uint32_t length = body.size - kReplyHeaderBytes;
    uint8_t digest[16];
    computeMD5(digest, body.pData + kReplyHeaderBytes, int32_t(length));
    if (!isSameDigest(digest, body.pData + 8))
        return nullptr;
    auto payload = std::make_unique<ByteBuffer>();
    payload->append(body.pData + kReplyHeaderBytes, length);
    return payload;
}

void ContextNetworkWizard1::onNext()
{
    // Next acts in three ways. After a request it closes this page for the speed test. When the
    // player asked for the desktop while full screen, it switches to a window and waits. Otherwise
    // it starts the test.
    GameConfiguration* c = wizardConfiguration();
    if (pRequest) {
        bFinished = true;
        restoreDisplay();
        MenuPage::open(*this, new ContextSpeedTest);
        return;
    }
    pDesktopBox->bDisabled = true;
    pDesktopBox->bHidden = true;
    // The address is cleared before each test, so only a valid reply from this run leaves one
    // behind.
    if (c)
        c->masterServerAddress = NetAddress();
    // This returns without a test. The next click reaches startTest because bFullScreen is false
    // by then.
    if (c && bRunOnDesktop && c->bFullScreen) {
        c->bFullScreen = false;
        shellServices().apply();
        return;
    }
    startTest();
}

// The game's port is opened once and closed again, so that a firewall asks
// about it now rather than in the first game. A port already taken (another
// copy of the game) is no reason to stop the wizard.
void ContextNetworkWizard1::startTest()
{
    // Next stays disabled until reportFinishedRequest enables it, so a second click cannot start
    // another request.
    pNextButton->bDisabled = true;
    pMessages->addMessage(MenuPage::text(STR_STARTINGDOTS));
    {
        // The block ends right after the bind, which destroys the socket again.
        UdpSocket socket;
        // A nonzero result from either call is only logged, and the test goes on.
        if (socket.open() != 0 || socket.bind(SocketAddress{0, kGamePort}) != 0)
            logProblem(u"Could not open the game port.");
    }
    // pRequest is always null here, since onNext returns earlier whenever a request exists.
    pRequest = std::make_unique<HttpPostRequest>(WebService::host(), WebService::kConnectionTestPath);
    pRequest->addStandardFields();
    pRequest->start();
}
