// What every host's HTTP client does alike, whatever carries the bytes: which
// URLs are fetched at all, where a request waits its turn, how requests in
// flight are counted, when a body is over its limit, and what a finished
// transfer tells its caller (the error words, whether the body is kept, the
// log line of a failure). The source also holds the client's members that do
// not touch a transfer (the User-Agent setting, transfersInFlight).
#pragma once

#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace te {

inline constexpr const char* kHttpStalled = "stalled: no data for too long";
inline constexpr const char* kHttpNotStarted = "could not start the transfer";

// Only http and https, in any letter case.
bool httpSchemeAllowed(const std::string& url);

// The response a request starts from: its URL and tag, and for a URL that is
// not fetched at all its error already in place.
HttpResponse httpResponseFor(const HttpRequest& request);

// Requests of one client sent and not yet completed. Every change moves the
// count over all clients too, which HttpClient::transfersInFlight answers.
class HttpInFlight
{
public:
    void add();
    void remove(size_t n = 1);
    size_t count() const { return count_.load(); }

private:
    std::atomic<size_t> count_{0};
};

// Whether that many body bytes, arrived or announced, are more than the request allows.
bool httpBodyOverLimit(const HttpRequest& request, uint64_t bytes);
std::string httpBodyTooLarge(const HttpRequest& request);

// A response that came whole: it succeeded with a 2xx status, else the error
// is "status N". The body is kept either way: an error page is still what the
// server said.
void httpSettleWhole(HttpResponse& response, long code);
// A transfer that broke off (no response, a transport error, a stall, a body
// over its limit): the error and no body, so a partial one never passes for
// the file.
void httpSettleBroken(HttpResponse& response, long code, std::string error);

// The one log line of a failed transfer; nothing for one that succeeded.
void httpLogFailure(const HttpResponse& response);

// How every host's client takes a request: its transfer made with the response
// set up and counted in flight, then left to wait its turn or, for a URL that
// is not fetched, answered through the main thread's queue like any other
// failure, so callers see one path. The worker has a Transfer type holding a
// request and a response, an HttpInFlight named inFlight, enqueue and complete.
template <class Worker> void httpSend(Worker& worker, HttpRequest request)
{
    auto t = std::make_unique<typename Worker::Transfer>();
    t->response = httpResponseFor(request);
    t->request = std::move(request);
    worker.inFlight.add();
    if (t->response.error.empty())
        worker.enqueue(std::move(t));
    else
        worker.complete(std::move(t));
}

// Where a request joins the waiting line: an urgent one behind the urgent ones
// already waiting, ahead of the rest. The line holds pointers to transfers
// that carry their request.
template <class Line> typename Line::iterator httpWaitingPlace(Line& waiting, const HttpRequest& request)
{
    if (!request.urgent) return waiting.end();
    return std::find_if(waiting.begin(), waiting.end(), [](const auto& w) { return !w->request.urgent; });
}

} // namespace te
