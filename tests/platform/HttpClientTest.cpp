/*
 * Tests HttpClient::perform against local servers. A server that never answers and a port that
 * never accepts must each end by time-out with their own outcome. A request cancelled from another
 * thread must end quickly, and so must every later request on the same client. A real reply must
 * carry its status and body. requestTo gives each request short time-outs so that failing cases
 * end fast, and timeOf measures how long a call takes.
 */
#include "platform/HttpClient.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The 300 ms connect and 1 s stall time-outs keep each silent case well under the 5 s bound
// checked below, and leave room on a slow machine.
HttpClient::Request requestTo(const std::string& hostAndPort)
{
    HttpClient::Request request;
    request.host = hostAndPort;
    request.path = "/";
    request.userAgent = "test";
    request.maxReplyBytes = 1024;
    request.connectTimeout = 300ms;
    request.stallTimeout = 1s;
    return request;
}

// Uses the steady clock, so a change to the wall clock during the call cannot distort the measured
// duration.
template <class Call>
std::chrono::steady_clock::duration timeOf(Call call)
{
    auto before = std::chrono::steady_clock::now();
    call();
    return std::chrono::steady_clock::now() - before;
}

}  // namespace

// Neither a server that never answers nor a connection that never completes
// keeps the worker longer than its time-out.
TEST(HttpClientTest, SilentServersTimeOut)
{
    auto silent = local_http::LocalHttpServer::silent();
    local_http::UnansweredPort unanswered;
    struct Case {
        const char* name;
        std::string hostAndPort;
        HttpClient::Outcome outcome;
    } cases[] = {
        {"no reply to the request", silent->hostAndPort(), HttpClient::Outcome::SendFailed},
        {"connection never accepted", unanswered.hostAndPort(), HttpClient::Outcome::ConnectFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient client;
        HttpClient::Result result;
        // The lambda writes the result through a reference capture, so only the perform call is
        // timed and its outcome is still checked afterwards.
        auto took = timeOf([&] { result = client.perform(requestTo(c.hostAndPort)); });
        EXPECT_EQ(result.outcome, c.outcome);
        // Requiring a non-zero error code and bTimedOut shows the failure came from the time-out
        // rather than from some other error with the same outcome.
        EXPECT_NE(result.errorCode, 0u);
        EXPECT_TRUE(result.bTimedOut);
        EXPECT_LT(took, 5s);
    }
}

TEST(HttpClientTest, CancelEndsARunningRequestAtOnceAndEveryLaterOne)
{
    auto server = local_http::LocalHttpServer::silent();
    HttpClient client;
    HttpClient::Request request = requestTo(server->hostAndPort());
    // The 60 s stall time-out means only cancel() can end this request within the 500 ms bound.
    request.stallTimeout = 60s;
    HttpClient::Result result;
    std::thread worker([&] { result = client.perform(request); });
    // Waiting until the server has seen the request makes cancel() hit a request in flight, not
    // one that has not started yet.
    ASSERT_TRUE(server->waitForRequests(1));

    auto took = timeOf([&] {
        client.cancel();
        worker.join();
    });
    EXPECT_EQ(result.outcome, HttpClient::Outcome::Cancelled);
    EXPECT_LT(took, 500ms);
    // cancel() stays in force on the client, so a fresh perform with the same request returns
    // Cancelled as well.
    EXPECT_EQ(client.perform(request).outcome, HttpClient::Outcome::Cancelled);
}

TEST(HttpClientTest, AnsweredRequestCarriesStatusAndBody)
{
    local_http::LocalHttpServer server(local_http::httpReply("404 Not Found", "gone"));
    HttpClient client;
    HttpClient::Result result = client.perform(requestTo(server.hostAndPort()));
    EXPECT_EQ(result.outcome, HttpClient::Outcome::Answered);
    EXPECT_EQ(result.statusCode, 404);
    EXPECT_EQ(result.reply, "gone");
}
