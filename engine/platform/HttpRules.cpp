#include "engine/platform/HttpRules.h"

#include "engine/platform/Log.h"

#include <cctype>
#include <mutex>
#include <utility>

namespace te {

namespace {

std::atomic<size_t> g_inFlight{0};

std::mutex g_agentMutex;
std::string g_userAgent; // guarded by g_agentMutex

} // namespace

void HttpClient::setUserAgent(std::string agent)
{
    std::lock_guard<std::mutex> lock(g_agentMutex);
    g_userAgent = std::move(agent);
}

std::string HttpClient::userAgent()
{
    std::lock_guard<std::mutex> lock(g_agentMutex);
    return g_userAgent;
}

size_t HttpClient::transfersInFlight()
{
    return g_inFlight.load();
}

void HttpInFlight::add()
{
    ++count_;
    ++g_inFlight;
}

void HttpInFlight::remove(size_t n)
{
    count_ -= n;
    g_inFlight -= n;
}

bool httpSchemeAllowed(const std::string& url)
{
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

HttpResponse httpResponseFor(const HttpRequest& request)
{
    HttpResponse response;
    response.url = request.url;
    response.tag = request.tag;
    if (!httpSchemeAllowed(request.url)) response.error = "only http and https URLs are fetched";
    return response;
}

bool httpBodyOverLimit(const HttpRequest& request, uint64_t bytes)
{
    return bytes > request.maxBodyBytes;
}

std::string httpBodyTooLarge(const HttpRequest& request)
{
    return "body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
}

void httpSettleWhole(HttpResponse& response, long code)
{
    response.code = code;
    response.succeeded = code >= 200 && code <= 299;
    response.error = response.succeeded ? std::string() : "status " + std::to_string(code);
}

void httpSettleBroken(HttpResponse& response, long code, std::string error)
{
    response.code = code;
    response.succeeded = false;
    response.error = std::move(error);
    response.body.clear();
}

void httpLogFailure(const HttpResponse& response)
{
    if (!response.succeeded && !response.error.empty())
        logLine("http: %s: %s (code %ld)", response.url.c_str(), response.error.c_str(), response.code);
}

} // namespace te
