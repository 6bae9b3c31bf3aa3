#include "core/HttpPostRequest.h"

#include "core/FormatString.h"
#include "core/GameIdentity.h"
#include "core/Utf8.h"
#include "core/Utf8Field.h"

#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The header names the boundary; each delimiter in the body carries two more hyphens.
constexpr std::string_view kBoundary = "---------------------------7d33992b80330";
constexpr std::string_view kCrLf = "\r\n";

bool isSuccessStatus(int32_t status)
{
    return status >= 200 && status <= 299;
}

std::u16string statusFailureText(int32_t status)
{
    return formatString(u"Failed with HTTP status code %d", status);
}

// What the log says when the request fails; empty when it did not.
std::u16string resultTextOf(const HttpClient::Result& result)
{
    using Outcome = HttpClient::Outcome;
    switch (result.outcome) {
    case Outcome::Answered:
        return isSuccessStatus(result.statusCode) ? std::u16string() : statusFailureText(result.statusCode);
    case Outcome::SessionFailed:
        return formatString(u"Could not open internet session (error %08x)", result.errorCode);
    case Outcome::ConnectFailed:
        return formatString(u"Could not connect (error %08x)", result.errorCode);
    case Outcome::RequestFailed:
        return formatString(u"Could not open request (error %08x)", result.errorCode);
    case Outcome::SendFailed:
        return formatString(u"Could not send request (error %08x)", result.errorCode);
    case Outcome::StatusUnreadable:
        return formatString(u"Could not query HTTP status code (error %08x)", result.errorCode);
    case Outcome::ReadFailed:
        return statusFailureText(result.statusCode);
    case Outcome::Cancelled:
        break;  // only the destructor cancels, and nobody is left to read a text
    }
    return std::u16string();
}

bool succeeded(const HttpClient::Result& result)
{
    return result.outcome == HttpClient::Outcome::Answered && isSuccessStatus(result.statusCode);
}

}  // namespace

HttpPostRequest::Failure HttpPostRequest::failureOf(const HttpClient::Result& result)
{
    using Outcome = HttpClient::Outcome;
    switch (result.outcome) {
    case Outcome::Answered: return isSuccessStatus(result.statusCode) ? Failure::None : Failure::Refused;
    case Outcome::ConnectFailed: return result.bTimedOut ? Failure::TimedOut : Failure::Unreachable;
    case Outcome::StatusUnreadable: return Failure::BadReply;
    // Connected, and the server closed or stalled before its reply was whole.
    case Outcome::SendFailed:
    case Outcome::ReadFailed: return result.bTimedOut ? Failure::TimedOut : Failure::CutShort;
    case Outcome::SessionFailed:
    case Outcome::RequestFailed:
    case Outcome::Cancelled: break;
    }
    return Failure::NotSent;
}

HttpPostRequest::HttpPostRequest(std::u16string host, std::u16string path)
    : host(std::move(host)), path(std::move(path))
{
}

HttpPostRequest::~HttpPostRequest()
{
    // The worker writes into this object until it ends, so it must end first.
    client_.cancel();
    if (worker_.joinable())
        worker_.join();
}

void HttpPostRequest::appendBody(const void* bytes, uint32_t count)
{
    body.append(bytes, count);
}

void HttpPostRequest::addField(const void* bytes, uint32_t count, std::u16string_view fieldName,
                               std::u16string_view fileName)
{
    std::string head;
    head.append(kCrLf).append("--").append(kBoundary).append(kCrLf);
    head.append("Content-Disposition: form-data; name=\"").append(wideToUtf8(fieldName)).append("\"");
    if (!fileName.empty()) {
        head.append("; filename=\"").append(wideToUtf8(fileName)).append("\"");
        head.append(kCrLf).append("Content-Type: application/octet-stream");
    }
    head.append(kCrLf).append(kCrLf);
    appendBody(head.data(), uint32_t(head.size()));
    appendBody(bytes, count);
}

void HttpPostRequest::addStandardFields()
{
    // Each value is cut to the fixed field the server's records hold it in.
    char platform[256] = {};
    storeUtf8Field256(platform, getPlatformName());
    TextField32 gameName(GAME_NAME);
    TextField16 gameVersion(GAME_VERSION);
    char patch[256] = {};
    storeUtf8Field256(patch, GAME_PATCH_LETTER);

    addField(platform, uint32_t(std::strlen(platform)), u"platform");
    addField(gameName.bytes, uint32_t(std::strlen(gameName.bytes)), u"gameName");
    addField(gameVersion.bytes, uint32_t(std::strlen(gameVersion.bytes)), u"gameVersion");
    addField(patch, uint32_t(std::strlen(patch)), u"gamePatch");
}

void HttpPostRequest::start()
{
    if (started_)
        return;
    started_ = true;
    if (body.size != 0) {
        std::string closing;
        closing.append(kCrLf).append("--").append(kBoundary).append("--").append(kCrLf);
        appendBody(closing.data(), uint32_t(closing.size()));
    }
    state.store(kRunning);
    // The worker gets its own copy of everything it sends, so nothing the main
    // thread does to this object meanwhile can pull bytes from under it.
    try {
        worker_ = std::thread(&HttpPostRequest::run, this, makeClientRequest());
    } catch (const std::system_error& error) {
        resultText = formatString(u"Thread creation failed (error %08x)", uint32_t(error.code().value()));
        failure = Failure::NotSent;
        state.store(kFailed);
    }
}

HttpClient::Request HttpPostRequest::makeClientRequest() const
{
    HttpClient::Request request;
    request.host = wideToUtf8(host);
    request.path = wideToUtf8(path);
    request.userAgent = wideToUtf8(GAME_NAME);
    request.headers = {
        "Accept: */*",
        "Content-Type: multipart/form-data; boundary=" + std::string(kBoundary),
        "Pragma: no-cache",
    };
    if (body.size != 0)
        request.body.assign(reinterpret_cast<const char*>(body.pData), body.size);
    request.maxReplyBytes = kMaxReplyBytes;
    request.connectTimeout = kConnectTimeout;
    request.stallTimeout = kStallTimeout;
    return request;
}

void HttpPostRequest::run(HttpClient::Request request)
{
    finish(client_.perform(request));
}

void HttpPostRequest::finish(const HttpClient::Result& result)
{
    statusCode = result.statusCode;
    if (succeeded(result)) {
        reply.append(result.reply.data(), uint32_t(result.reply.size()));
    } else {
        resultText = resultTextOf(result);
        failure = failureOf(result);
    }
    // Last: the main thread reads the text and the reply once it sees this.
    state.store(succeeded(result) ? kDone : kFailed);
}
