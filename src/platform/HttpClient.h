#pragma once
// One HTTP request at a time, sent and answered while the calling thread waits.
// The game runs it on a worker thread and never on the frame's thread. Another
// thread may cancel it at any moment, and perform then returns at once, so that
// the owner of a request can go away without waiting for a silent server.
//
// The reply is untrusted: its body is bounded, and every way a server can
// misbehave ends in one of the failures below, never in a crash or a hang.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HttpClient {
public:
    // How far a request got. Each failure names the step that failed.
    enum class Outcome {
        Answered,           // the whole reply arrived, whatever its status
        SessionFailed,      // the HTTP library could not be set up
        ConnectFailed,      // the host could not be found or reached in time
        RequestFailed,      // the request could not be made (a malformed path, say)
        SendFailed,         // connected, but no status line came back
        StatusUnreadable,   // the server answered something that is not HTTP
        ReadFailed,         // the status came, the body did not (cut, stalled or too long)
        Cancelled,
    };

    struct Request {
        std::string host;  // a host name or address, optionally followed by ":port"
        std::string path;  // begins with '/'
        std::string userAgent;
        std::vector<std::string> headers;  // whole lines "Name: value", without CR LF
        std::string body;  // empty: the request is a GET, else a POST of these bytes
        uint32_t maxReplyBytes = 0;
        std::chrono::milliseconds connectTimeout{0};
        // No byte moving in either direction for this long ends the request.
        std::chrono::seconds stallTimeout{0};
    };

    struct Result {
        Outcome outcome = Outcome::SessionFailed;
        uint32_t errorCode = 0;   // the HTTP library's error number for the failed step
        int32_t statusCode = 0;   // the server's status, once its status line arrived
        bool bTimedOut = false;   // the failed step waited for the server longer than allowed
        std::string reply;        // the body; whole only when the outcome is Answered
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request and waits for the whole reply or the first failure.
    Result perform(const Request& request);

    // Safe from any thread: the running perform, and every later one, returns Cancelled.
    void cancel();

private:
    void* multiHandle_ = nullptr;  // the library's handle that runs transfers and can be woken
    std::atomic<bool> cancelled_{false};
};
