#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The longest the transfer loop sleeps between looks at the clock; a cancel
// wakes it at once, so this only bounds how late a time-out is noticed.
constexpr int kPollMilliseconds = 1000;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// The library's process-wide set-up must happen once, before any handle.
void initialiseLibraryOnce()
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;  // a failure shows up as handles that cannot be made
}

// Where the reply goes while it arrives.
struct ReplySink {
    std::string& bytes;
    uint32_t maxBytes;
};

size_t appendToReply(char* data, size_t, size_t count, void* userData)
{
    auto& sink = *static_cast<ReplySink*>(userData);
    if (count > sink.maxBytes - sink.bytes.size())
        return 0;  // the library ends the transfer with a write error
    sink.bytes.append(data, count);
    return count;
}

// The host goes into a URL as it is: anything that could end the authority
// part ('/', '?', '#', '@', blanks) would send the request somewhere else.
bool isPlainHost(std::string_view host)
{
    auto allowed = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    };
    return !host.empty() && std::all_of(host.begin(), host.end(), allowed);
}

bool isPlainPath(std::string_view path)
{
    auto allowed = [](unsigned char c) { return c > ' ' && c < 0x7F && c != '#'; };
    return !path.empty() && path.front() == '/' && std::all_of(path.begin(), path.end(), allowed);
}

HeaderList makeHeaderList(const std::vector<std::string>& lines)
{
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) {
            curl_slist_free_all(list);
            return nullptr;
        }
        list = grown;
    }
    // The library would otherwise hold a large body back for a "100 Continue"
    // that plain servers never send.
    curl_slist* grown = curl_slist_append(list, "Expect:");
    if (!grown)
        curl_slist_free_all(list);
    return HeaderList(grown);
}

// Stops at the first option the library refuses.
CURLcode configure(CURL* easy, const HttpClient::Request& request, curl_slist* headers, ReplySink& sink,
                   const std::string& url)
{
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK)
            code = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http");
    set(CURLOPT_NOSIGNAL, 1L);  // signals would reach whichever thread the system picks
    set(CURLOPT_USERAGENT, request.userAgent.c_str());
    set(CURLOPT_HTTPHEADER, headers);
    if (request.body.empty()) {
        set(CURLOPT_HTTPGET, 1L);
    } else {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, request.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    set(CURLOPT_WRITEFUNCTION, appendToReply);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    // Refused before the body comes when the server announces its length.
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxReplyBytes));
    set(CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long(request.stallTimeout.count()));
    return code;
}

// The transfer's own result, or nothing when it was cancelled.
std::optional<CURLcode> runTransfer(CURLM* multi, CURL* easy, const std::atomic<bool>& cancelled)
{
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    std::optional<CURLcode> result;
    int running = 1;
    while (!cancelled.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int queued = 0;
            CURLMsg* message = curl_multi_info_read(multi, &queued);
            result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    return result;
}

bool hasConnected(CURL* easy)
{
    curl_off_t connectMicroseconds = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectMicroseconds);
    return connectMicroseconds > 0;
}

int32_t statusCodeOf(CURL* easy)
{
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return int32_t(std::clamp(status, 0L, 999L));
}

// The library reports one error number; the step it belongs to follows from
// how far the transfer got.
HttpClient::Outcome classifyFailure(CURL* easy, CURLcode code)
{
    using Outcome = HttpClient::Outcome;
    if (statusCodeOf(easy) != 0)
        return Outcome::ReadFailed;
    if (!hasConnected(easy)) {
        switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
            return Outcome::ConnectFailed;
        default:
            return Outcome::RequestFailed;
        }
    }
    if (code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL)
        return Outcome::StatusUnreadable;
    return Outcome::SendFailed;
}

HttpClient::Result failure(HttpClient::Outcome outcome, CURLcode code)
{
    HttpClient::Result result;
    result.outcome = outcome;
    result.errorCode = uint32_t(code);
    return result;
}

}  // namespace

HttpClient::HttpClient()
{
    initialiseLibraryOnce();
    multiHandle_ = curl_multi_init();
}

HttpClient::~HttpClient()
{
    curl_multi_cleanup(multiHandle_);
}

void HttpClient::cancel()
{
    cancelled_.store(true);
    if (multiHandle_)
        curl_multi_wakeup(multiHandle_);
}

HttpClient::Result HttpClient::perform(const Request& request)
{
    if (cancelled_.load())
        return failure(Outcome::Cancelled, CURLE_ABORTED_BY_CALLBACK);
    EasyHandle easy(multiHandle_ ? curl_easy_init() : nullptr);
    if (!easy)
        return failure(Outcome::SessionFailed, CURLE_FAILED_INIT);
    if (!isPlainHost(request.host))
        return failure(Outcome::ConnectFailed, CURLE_URL_MALFORMAT);
    if (!isPlainPath(request.path))
        return failure(Outcome::RequestFailed, CURLE_URL_MALFORMAT);
    HeaderList headers = makeHeaderList(request.headers);
    if (!headers)
        return failure(Outcome::RequestFailed, CURLE_OUT_OF_MEMORY);

    Result result;
    ReplySink sink{result.reply, request.maxReplyBytes};
    const std::string url = "http://" + request.host + request.path;
    CURLcode code = configure(easy.get(), request, headers.get(), sink, url);
    if (code != CURLE_OK)
        return failure(Outcome::RequestFailed, code);

    std::optional<CURLcode> transfer = runTransfer(multiHandle_, easy.get(), cancelled_);
    if (!transfer)
        return failure(Outcome::Cancelled, CURLE_ABORTED_BY_CALLBACK);
    result.statusCode = statusCodeOf(easy.get());
    if (*transfer == CURLE_OK) {
        result.outcome = Outcome::Answered;
        return result;
    }
    result.outcome = classifyFailure(easy.get(), *transfer);
    result.errorCode = uint32_t(*transfer);
    result.bTimedOut = *transfer == CURLE_OPERATION_TIMEDOUT;
    result.reply.clear();
    return result;
}
