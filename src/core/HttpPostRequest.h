#pragma once
// One form post to a web server, sent on a worker thread of its own while the
// frames go on. The network wizard's connection test uses it: it adds the
// standard fields, starts the request and looks at `state` once per frame.
//
//   auto* request = new HttpPostRequest(host, u"/qz7/nettest.php");
//   request->addStandardFields();
//   request->start();
//   ... each frame:
//   if (request->state == HttpPostRequest::kFailed) tell(request->failure), log(request->resultText);
//   if (request->state == HttpPostRequest::kDone) read(request->reply);
//
// The worker writes `resultText`, `failure`, `statusCode` and `reply` first and `state` last; read them
// only after `state` has left kRunning. The owner sets `state` back to kIdle
// once it has handled the outcome.
//
// Deleting a request is safe at any time: a running one is cancelled, and the
// destructor returns as soon as the worker has let go, without waiting for
// the server.

#include "core/ByteBuffer.h"
#include "platform/HttpClient.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

class HttpPostRequest {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRunning = 1;
    static constexpr int32_t kFailed = 2;
    static constexpr int32_t kDone = 3;

    // The test's answer is a short ini text; a server that sends more than this
    // fails the request instead of filling memory.
    static constexpr uint32_t kMaxReplyBytes = 1024 * 1024;
    static constexpr std::chrono::milliseconds kConnectTimeout{10000};
    // A server that stops sending (or never starts) for this long fails the request.
    static constexpr std::chrono::seconds kStallTimeout{20};

    // host: a host name or address, with ":port" when the server does not
    // listen on the HTTP port; path: the page on that server, from its '/'.
    HttpPostRequest(std::u16string host, std::u16string path);
    HttpPostRequest(const HttpPostRequest&) = delete;
    HttpPostRequest& operator=(const HttpPostRequest&) = delete;
    virtual ~HttpPostRequest();

    // Appends one form-data part holding the bytes as they are. A non-empty
    // file name sends them as a file. Only before start.
    void addField(const void* bytes, uint32_t count, std::u16string_view fieldName,
                  std::u16string_view fileName = {});
    // "platform", "gameName", "gameVersion" and "gamePatch", in that order: who is asking.
    void addStandardFields();
    // Closes the body and sends it on the worker thread: a POST, or a GET when
    // no field was added. A request is sent once: a second start does nothing.
    void start();
    // Grows the body by exactly these bytes.
    void appendBody(const void* bytes, uint32_t count);

    // What went wrong, as the player is told it; the technical detail is in resultText.
    enum class Failure {
        None,
        NotSent,      // the request could not be made or sent
        Unreachable,  // no connection to the server
        TimedOut,     // the server did not answer in time
        BadReply,     // what came back is not an HTTP reply
        CutShort,     // the reply ended before it was whole
        Refused,      // the server answered with a status other than success
    };
    static Failure failureOf(const HttpClient::Result& result);

    std::u16string resultText;  // why the request failed, for the log; empty otherwise
    Failure failure = Failure::None;
    int32_t statusCode = 0;     // the server's status, once it answered
    ByteBuffer reply;           // the reply body once the request is done
    std::atomic<int32_t> state{kIdle};
    std::u16string host;
    std::u16string path;
    ByteBuffer body;  // the form parts so far; no bytes until the first field

private:
    HttpClient::Request makeClientRequest() const;
    void run(HttpClient::Request request);
    void finish(const HttpClient::Result& result);

    HttpClient client_;
    std::thread worker_;
    bool started_ = false;
};
