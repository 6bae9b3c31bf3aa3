#pragma once
// A tiny HTTP server for tests of the game's web requests, on 127.0.0.1 and a
// port the system picks. It reads each request whole (head and, by its
// Content-Length, body), records it, and answers with fixed raw bytes, or
// never answers at all. Ports that refuse or never accept connections stand
// beside it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace local_http {

// A TCP socket on 127.0.0.1 with a port the system picked, closed with the object.
class BoundSocket {
public:
    BoundSocket()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot bind a test socket on 127.0.0.1");
        port_ = ntohs(address.sin_port);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    int fd() const { return fd_; }
    // "127.0.0.1:port", as the game's host setting takes it.
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// Bound but not listening: every connection is refused.
class RefusingPort : public BoundSocket {};

// Listening with a full queue and never accepting: connections never complete.
class UnansweredPort : public BoundSocket {
public:
    UnansweredPort()
    {
        ::listen(fd(), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::getsockname(fd(), reinterpret_cast<sockaddr*>(&address), &length);
        // The kernel queues backlog + 1 connections and drops later SYNs.
        for (int i = 0; i < 2; ++i) {
            int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(client);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~UnansweredPort()
    {
        for (int client : fillers_)
            ::close(client);
    }

private:
    std::vector<int> fillers_;
};

class LocalHttpServer {
public:
    // Sends `response` after each request, then closes the connection.
    explicit LocalHttpServer(std::string response) : response_(std::move(response)) { begin(); }
    // Reads requests and never answers; holds each connection until the client drops it.
    static std::unique_ptr<LocalHttpServer> silent() { return std::unique_ptr<LocalHttpServer>(new LocalHttpServer()); }

    ~LocalHttpServer()
    {
        char stop = 1;
        (void)!::write(stopPipe_[1], &stop, 1);
        thread_.join();
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string hostAndPort() const { return socket_.hostAndPort(); }

    // The raw bytes of every request received so far, in order.
    std::vector<std::string> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Waits up to ten seconds for `count` requests; false when they did not come.
    bool waitForRequests(size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() >= count; });
    }

    // Waits up to ten seconds for a request whose first line is `requestLine`.
    bool waitForRequestLine(const std::string& requestLine)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const std::string& request : requests_)
                if (request.starts_with(requestLine + "\r\n"))
                    return true;
            return false;
        });
    }

    // Waits up to ten seconds until clients dropped `count` connections that got no answer.
    bool waitForHangUp(int count = 1)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return hangUps_ >= count; });
    }

    int hangUps() const
    {
        std::lock_guard lock(mutex_);
        return hangUps_;
    }

private:
    LocalHttpServer() { begin(); }

    void begin()
    {
        if (::pipe2(stopPipe_, O_CLOEXEC) != 0 || ::listen(socket_.fd(), 8) != 0)
            throw std::runtime_error("cannot start the test HTTP server");
        thread_ = std::thread([this] { serve(); });
    }

    // Waits until fd has data; false when the server is stopping.
    bool waitReadable(int fd) const
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return (fds[1].revents & POLLIN) == 0;
    }

    void serve()
    {
        while (waitReadable(socket_.fd())) {
            int connection = ::accept4(socket_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            serveConnection(connection);
            ::close(connection);
        }
    }

    void serveConnection(int connection)
    {
        std::optional<std::string> request = readRequest(connection);
        if (!request)
            return;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        changed_.notify_all();
        if (response_) {
            sendAll(connection, *response_);
            return;
        }
        char byte;
        if (waitReadable(connection) && ::recv(connection, &byte, 1, 0) <= 0) {
            std::lock_guard lock(mutex_);
            ++hangUps_;
        }
        changed_.notify_all();
    }

    // The head up to its blank line and as many body bytes as it announces.
    std::optional<std::string> readRequest(int connection) const
    {
        std::string bytes;
        size_t headEnd = std::string::npos;
        size_t expected = std::string::npos;
        while (expected == std::string::npos || bytes.size() < expected) {
            char chunk[4096];
            if (!waitReadable(connection))
                return std::nullopt;
            ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0)
                return std::nullopt;
            bytes.append(chunk, size_t(got));
            if (headEnd == std::string::npos && (headEnd = bytes.find("\r\n\r\n")) != std::string::npos)
                expected = headEnd + 4 + contentLength(bytes.substr(0, headEnd));
        }
        return bytes;
    }

    static size_t contentLength(const std::string& head)
    {
        const std::string name = "\r\ncontent-length:";
        std::string lower = head;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        size_t at = lower.find(name);
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + name.size(), nullptr, 10);
    }

    static void sendAll(int connection, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t count = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return;  // the client gave up, which some tests expect
            sent += size_t(count);
        }
    }

    BoundSocket socket_;
    std::optional<std::string> response_;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> requests_;
    int hangUps_ = 0;
};

// A whole HTTP/1.1 reply with the given status line and body.
inline std::string httpReply(const std::string& statusLine, const std::string& body)
{
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace local_http
