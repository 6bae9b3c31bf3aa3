/*
 * Tests HttpPostRequest end to end against LocalHttpServer, a local server that sends a canned
 * reply or none and records what it received. Each test builds a request for a host, port and
 * path, adds multipart fields, calls start to run it on a worker, polls state until it leaves
 * kRunning, then checks state, resultText, failure and the reply buffer. The tables cover the
 * exact bytes sent, how replies of each size and encoding end, broken replies, bad addresses and
 * the mapping of client outcomes to failures. The last two tests check that deleting a running
 * request returns quickly and drops its connection.
 */
#include "core/HttpPostRequest.h"

#include "core/Utf8.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

using namespace std::string_literals;
using local_http::httpReply;
using local_http::LocalHttpServer;

namespace {

// The absolute path every request posts to, unless a test passes its own.
const std::u16string kPath = u"/qz7/nettest.php";

// Deleting a running request must not wait for the server, which would keep it
// for the whole stall timeout; this bound leaves a slow, busy machine plenty.
constexpr auto kPromptDeletion = HttpPostRequest::kStallTimeout / 4;

// Waits up to ten seconds for the worker to leave the running state.
int32_t waitForOutcome(const HttpPostRequest& request)
{
    // The deadline keeps a worker that never finishes from hanging the test; the caller then gets
    // kRunning back, and its assertion fails.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request.state == HttpPostRequest::kRunning && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return request.state;
}

std::string replyBytes(const HttpPostRequest& request)
{
    // Reads the reply as raw bytes bounded by size, not by a terminator, so embedded zero bytes
    // are kept.
    return std::string(reinterpret_cast<const char*>(request.reply.pData), request.reply.size);
}

struct ReceivedRequest {
    std::string requestLine;
    std::map<std::string, std::string> headers;
    std::string body;
};

// Splits a raw request into its first line, headers keyed by name and the body after the blank
// line. It expects a blank line and a colon-space in every header line; a repeated header name
// keeps its last value.
ReceivedRequest parseRequest(const std::string& raw)
{
    ReceivedRequest parsed;
    size_t headEnd = raw.find("\r\n\r\n");
    size_t lineEnd = raw.find("\r\n");
    parsed.requestLine = raw.substr(0, lineEnd);
    // With no headers the first line break is where the blank line starts, so lineEnd + 2 passes
    // headEnd and the loop is skipped.
    for (size_t at = lineEnd + 2; at < headEnd;) {
        size_t next = raw.find("\r\n", at);
        std::string line = raw.substr(at, next - at);
        size_t colon = line.find(": ");
        parsed.headers[line.substr(0, colon)] = line.substr(colon + 2);
        at = next + 2;
    }
    // headEnd + 4 skips the blank line; a request without a body gives an empty string.
    parsed.body = raw.substr(headEnd + 4);
    return parsed;
}

// A reply body whose every byte depends on its position, so that lost,
// doubled or reordered chunks show.
std::string patternedBytes(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Builds a request, adds the standard fields and starts it; resetting the returned pointer deletes
// the request while its worker may still run.
std::unique_ptr<HttpPostRequest> startedRequest(const std::string& hostAndPort,
                                                const std::u16string& path = kPath)
{
    auto request = std::make_unique<HttpPostRequest>(utf8ToWide(hostAndPort), path);
    request->addStandardFields();
    request->start();
    return request;
}

}  // namespace

TEST(HttpPostRequestTest, ServerReceivesTheExactRequest)
{
    // The standard fields as the server must receive them: each part opens with CRLF and the
    // boundary line, and its value follows a blank line with no trailing CRLF, which the next part
    // or the closing supplies.
    const std::string standardFields =
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"platform\"\r\n\r\nWIN"
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"gameName\"\r\n\r\nQZ7"
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"gameVersion\"\r\n\r\n3.79pid"
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"gamePatch\"\r\n\r\nd";
    // A file part adds a filename and an octet-stream content type, and the names arrive as UTF-8.
    // The zero byte, CRLF and dashes of the value pass through unescaped, and the s suffix makes
    // this a std::string so the zero byte does not end it.
    const std::string fileField =
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"r\xC3\xA9sum\xC3\xA9\"; filename=\"d\xC3\xA9j\xC3\xA0.bin\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n"
        "\x00\xFF\r\n--"
        "\r\n-----------------------------7d33992b80330\r\n"
        "Content-Disposition: form-data; name=\"empty\"\r\n\r\n"s;
    // The closing boundary adds two dashes and a CRLF, and must appear once, after the last part.
    const std::string closing = "\r\n-----------------------------7d33992b80330--\r\n";

    // With no fields added the request goes out as a GET with no body, and then no Content-Length
    // header is expected either.
    struct Case {
        const char* name;
        std::function<void(HttpPostRequest&)> addFields;
        std::string requestLine;
        std::string body;
    } cases[] = {
        {"standard fields", [](HttpPostRequest& r) { r.addStandardFields(); },
         "POST /qz7/nettest.php HTTP/1.1", standardFields + closing},
        {"standard fields, a file and an empty field",
         [](HttpPostRequest& r) {
             r.addStandardFields();
             // A zero byte, 0xFF, CRLF and two dashes: bytes that could end a C string or mimic a
             // boundary, which the body must copy as they are.
             const char value[] = {'\0', '\xFF', '\r', '\n', '-', '-'};
             r.addField(value, sizeof value, u"r\u00E9sum\u00E9", u"d\u00E9j\u00E0.bin");
             // A null pointer with size zero still adds a part, with an empty value.
             r.addField(nullptr, 0, u"empty");
         },
         "POST /qz7/nettest.php HTTP/1.1", standardFields + fileField + closing},
        {"no fields", [](HttpPostRequest&) {}, "GET /qz7/nettest.php HTTP/1.1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so that requests().front() is this case's request.
        LocalHttpServer server(httpReply("200 OK", "ok"));
        HttpPostRequest request(utf8ToWide(server.hostAndPort()), kPath);
        c.addFields(request);
        request.start();
        // On failure resultText is printed, to show which step broke.
        ASSERT_EQ(waitForOutcome(request), HttpPostRequest::kDone) << wideToUtf8(request.resultText);
        ASSERT_TRUE(server.waitForRequests(1));

        ReceivedRequest received = parseRequest(server.requests().front());
        EXPECT_EQ(received.requestLine, c.requestLine);
        EXPECT_EQ(received.body, c.body);
        // The header map must match exactly, so an extra header also fails the case.
        std::map<std::string, std::string> headers = {
            {"Host", server.hostAndPort()},
            {"User-Agent", "QZ7"},
            {"Accept", "*/*"},
            {"Content-Type", "multipart/form-data; boundary=---------------------------7d33992b80330"},
            {"Pragma", "no-cache"},
        };
        if (!c.body.empty())
            headers["Content-Length"] = std::to_string(c.body.size());
        EXPECT_EQ(received.headers, headers);
    }
}

TEST(HttpPostRequestTest, BodyIsBuiltBeforeStartAndClosedOnce)
{
    LocalHttpServer server(httpReply("200 OK", ""));
    auto request = std::make_unique<HttpPostRequest>(utf8ToWide(server.hostAndPort()), kPath);
    // No body exists until the first field is added.
    EXPECT_EQ(request->body.pData, nullptr);
    const char value[] = {'a', '\0', 'b'};
    // addField builds the body at once, before start, so its bytes can be read here; the closing
    // boundary is not there yet.
    request->addField(value, sizeof value, u"x");
    const std::string part = "\r\n-----------------------------7d33992b80330\r\n"
                             "Content-Disposition: form-data; name=\"x\"\r\n\r\na";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(request->body.pData), request->body.size),
              part + std::string(1, '\0') + "b");

    request->start();
    // The second start must do nothing; the request count below shows only one request went out.
    request->start();  // a request is sent once
    ASSERT_EQ(waitForOutcome(*request), HttpPostRequest::kDone);
    // Deleting the request ends its worker; every request the worker sent was
    // answered before it ended, so the server has seen all of them by now.
    request.reset();
    ASSERT_EQ(server.requests().size(), 1u);
    // start appended the closing boundary exactly once.
    EXPECT_EQ(parseRequest(server.requests().front()).body,
              part + std::string(1, '\0') + "b\r\n-----------------------------7d33992b80330--\r\n");
}

TEST(HttpPostRequestTest, RepliesEndInTheirStateTextAndBody)
{
    // Replies up to kMaxReplyBytes are kept whole; one byte more fails as CutShort, whether the
    // length was announced in Content-Length or only known when the server closed.
    const uint32_t cap = HttpPostRequest::kMaxReplyBytes;
    const std::string whole = patternedBytes(cap);
    const std::string overCap = patternedBytes(cap + 1);
    const char* kIni = "masterServer=127.0.0.1:23000\r\nmessage=Hello\r\n";

    // A 204 reply is done with an empty reply, and a chunked reply is decoded to its joined data.
    // Any status other than 200 or 204 here, redirects included, fails as Refused with the code in
    // the text and no reply kept; a body shorter than its Content-Length fails as CutShort.
    struct Case {
        const char* name;
        std::string response;
        int32_t state;
        std::u16string text;
        std::string reply;
        HttpPostRequest::Failure failure = HttpPostRequest::Failure::None;
    } cases[] = {
        {"ini text", httpReply("200 OK", kIni), HttpPostRequest::kDone, u"", kIni},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", HttpPostRequest::kDone, u"", ""},
        {"a reply of exactly the cap", httpReply("200 OK", whole), HttpPostRequest::kDone, u"", whole},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
         HttpPostRequest::kDone, u"", "hello world"},
        {"not found", httpReply("404 Not Found", "<html>gone</html>"), HttpPostRequest::kFailed,
         u"Failed with HTTP status code 404", "", HttpPostRequest::Failure::Refused},
        {"moved", httpReply("302 Found", "") , HttpPostRequest::kFailed, u"Failed with HTTP status code 302", "",
         HttpPostRequest::Failure::Refused},
        {"server error", httpReply("500 Internal Server Error", "oops"), HttpPostRequest::kFailed,
         u"Failed with HTTP status code 500", "", HttpPostRequest::Failure::Refused},
        {"over the cap, announced", httpReply("200 OK", overCap), HttpPostRequest::kFailed,
         u"Failed with HTTP status code 200", "", HttpPostRequest::Failure::CutShort},
        {"over the cap, unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + overCap,
         HttpPostRequest::kFailed, u"Failed with HTTP status code 200", "", HttpPostRequest::Failure::CutShort},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b", HttpPostRequest::kFailed,
         u"Failed with HTTP status code 200", "", HttpPostRequest::Failure::CutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.response);
        auto request = startedRequest(server.hostAndPort());
        ASSERT_EQ(waitForOutcome(*request), c.state);
        EXPECT_EQ(wideToUtf8(request->resultText), wideToUtf8(c.text));
        EXPECT_EQ(request->failure, c.failure);
        EXPECT_EQ(request->reply.size, c.reply.size());
        // Compared with == rather than EXPECT_EQ, so a mismatch in a large binary reply is
        // reported without printing both.
        EXPECT_TRUE(replyBytes(*request) == c.reply) << "the reply bytes differ";
    }
}

// What a broken server makes the library say differs between its versions;
// the step that failed does not.
TEST(HttpPostRequestTest, BrokenRepliesFailAtTheStepThatBroke)
{
    // A reply with no readable status line fails at the status query as BadReply. An empty reply
    // and an endless status line fail while sending, as CutShort. An endless header line or a
    // Content-Length too large for any integer still yields status 200 but fails as CutShort.
    struct Case {
        const char* name;
        std::string response;
        std::string textStart;
        HttpPostRequest::Failure failure;
    } cases[] = {
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", "Could not query HTTP status code (error ", HttpPostRequest::Failure::BadReply},
        {"binary noise", std::string("\x00\x01\x02\xFF\xFE\r\n\r\n", 8), "Could not query HTTP status code (error ",
         HttpPostRequest::Failure::BadReply},
        {"nothing", "", "Could not send request (error ", HttpPostRequest::Failure::CutShort},
        {"endless header line", "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(512 * 1024, 'a') + "\r\n\r\n",
         "Failed with HTTP status code 200", HttpPostRequest::Failure::CutShort},
        {"endless status line", "HTTP/1.1 200 " + std::string(512 * 1024, 'a') + "\r\n\r\n",
         "Could not send request (error ", HttpPostRequest::Failure::CutShort},
        {"absurd length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nx",
         "Failed with HTTP status code 200", HttpPostRequest::Failure::CutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.response);
        auto request = startedRequest(server.hostAndPort());
        ASSERT_EQ(waitForOutcome(*request), HttpPostRequest::kFailed);
        EXPECT_EQ(wideToUtf8(request->resultText).substr(0, c.textStart.size()), c.textStart)
            << wideToUtf8(request->resultText);
        EXPECT_EQ(request->failure, c.failure);
        // Nothing is kept from a broken reply.
        EXPECT_EQ(request->reply.size, 0u);
    }
}

TEST(HttpPostRequestTest, UnreachableOrMalformedAddressesFail)
{
    local_http::RefusingPort refusing;
    // A host carrying a path, query or user part, or an empty host, fails at connecting as
    // Unreachable. A path without its leading slash, or one holding a space and a CRLF, fails when
    // the request is opened, as NotSent.
    struct Case {
        std::string host;
        std::u16string path;
        std::u16string text;
        HttpPostRequest::Failure failure;
    } cases[] = {
        {refusing.hostAndPort(), kPath, u"Could not connect (error 00000007)", HttpPostRequest::Failure::Unreachable},
        {"127.0.0.1/elsewhere?", kPath, u"Could not connect (error 00000003)", HttpPostRequest::Failure::Unreachable},
        {"user@127.0.0.1", kPath, u"Could not connect (error 00000003)", HttpPostRequest::Failure::Unreachable},
        {"", kPath, u"Could not connect (error 00000003)", HttpPostRequest::Failure::Unreachable},
        {refusing.hostAndPort(), u"qz7/nettest.php", u"Could not open request (error 00000003)", HttpPostRequest::Failure::NotSent},
        {refusing.hostAndPort(), u"/a b\r\nX-Injected: 1", u"Could not open request (error 00000003)",
         HttpPostRequest::Failure::NotSent},
    };
    for (const Case& c : cases) {
        // Labels each row with its host and path.
        SCOPED_TRACE(c.host + " " + wideToUtf8(c.path));
        auto request = startedRequest(c.host, c.path);
        ASSERT_EQ(waitForOutcome(*request), HttpPostRequest::kFailed);
        EXPECT_EQ(wideToUtf8(request->resultText), wideToUtf8(c.text));
        EXPECT_EQ(request->failure, c.failure);
    }
}

// A server that went silent: whether before it connected or after, the
// player is told it did not answer in time.
TEST(HttpPostRequestTest, AFailureThatTimedOutIsToldAsSuch)
{
    using Outcome = HttpClient::Outcome;
    using Failure = HttpPostRequest::Failure;
    // failureOf maps a client result: a timed-out connect, send or read is TimedOut whatever the
    // step; without a timeout a failed connect is Unreachable and a failed send or read is
    // CutShort.
    struct Case {
        Outcome outcome;
        bool bTimedOut;
        Failure failure;
    } cases[] = {
        {Outcome::ConnectFailed, true, Failure::TimedOut}, {Outcome::ConnectFailed, false, Failure::Unreachable},
        {Outcome::SendFailed, true, Failure::TimedOut},    {Outcome::SendFailed, false, Failure::CutShort},
        {Outcome::ReadFailed, true, Failure::TimedOut},    {Outcome::ReadFailed, false, Failure::CutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        HttpClient::Result result;
        result.outcome = c.outcome;
        result.bTimedOut = c.bTimedOut;
        // A read failure is given status 200, as it would have once a status line was read;
        // connect and send failures get 0.
        result.statusCode = c.outcome == Outcome::ReadFailed ? 200 : 0;
        EXPECT_EQ(HttpPostRequest::failureOf(result), c.failure);
    }
}

TEST(HttpPostRequestTest, DeletingARunningRequestReturnsAtOnceAndHangsUp)
{
    auto server = LocalHttpServer::silent();
    auto request = startedRequest(server->hostAndPort());
    ASSERT_TRUE(server->waitForRequests(1));
    // Still running, because no reply has come.
    ASSERT_EQ(request->state, HttpPostRequest::kRunning);

    auto before = std::chrono::steady_clock::now();
    request.reset();
    // Deletion must not wait out the stall timeout; kPromptDeletion allows a quarter of it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, kPromptDeletion);
    // The server sees the connection closed, showing the deletion dropped it.
    EXPECT_TRUE(server->waitForHangUp());
}

// However early the owner gives up: before the worker runs, while it connects,
// while it sends. Each deletion returns without waiting for the server and
// drops its connection. The server serves one connection at a time, in the
// order they came; a last request, left running, shows when it has gone
// through all the earlier ones.
TEST(HttpPostRequestTest, DeletingRightAfterStartIsSafe)
{
    auto server = LocalHttpServer::silent();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto request = startedRequest(server->hostAndPort());
        // Each round waits 50 microseconds longer, so the deletions land in different stages of
        // the worker, from before it runs to while it sends.
        std::this_thread::sleep_for(std::chrono::microseconds(i * 50));
        auto before = std::chrono::steady_clock::now();
        request.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - before, kPromptDeletion);
    }
    auto last = startedRequest(server->hostAndPort(), u"/last");
    ASSERT_TRUE(server->waitForRequestLine("POST /last HTTP/1.1"));
    // The last request is left out of the count; each earlier connection the server took must have
    // been dropped.
    const int earlierRequests = int(server->requests().size()) - 1;
    EXPECT_EQ(server->hangUps(), earlierRequests) << "a deleted request kept its connection";
    // Still running, since the server never answers.
    EXPECT_EQ(last->state, HttpPostRequest::kRunning);
    last.reset();
    // Deleting the last request adds one more hang-up.
    EXPECT_TRUE(server->waitForHangUp(earlierRequests + 1));
}
