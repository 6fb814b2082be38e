// HTTP GET client: libcurl transfers on one worker thread, completions on the
// main thread through the MainThreadQueue.
//
// At most four transfers run side by side; later requests wait their turn and
// the worker starts the next the moment one ends, without the main thread. A
// request may carry work to do with its body off the main thread (checking and
// storing it), so the main thread only hears the outcome.
// Only http and https are accepted and redirects are not followed. A request
// is bounded by connect, stall and total time-outs and by a body-size limit
// that is enforced while receiving, so a hostile server cannot fill memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace te {

struct HttpResponse
{
    std::string url;
    std::string tag;
    // The HTTP status; 0 when no response came (refused, unreachable, bad URL).
    long code = 0;
    // The transfer completed within its limits and the status is 2xx.
    bool succeeded = false;
    std::vector<uint8_t> body;
    // Why it failed, for the log; empty on success.
    std::string error;
};

struct HttpRequest
{
    std::string url;
    // Carried unchanged into the response, so one handler can serve many requests.
    std::string tag;
    long connectTimeoutMs = 10'000;
    // Longest pause with no data arriving once connected.
    long stallTimeoutMs = 30'000;
    long totalTimeoutMs = 300'000;
    size_t maxBodyBytes = 32u << 20;
    // Waits ahead of every waiting request sent without it.
    bool urgent = false;
    // Runs on a thread of the client once the transfer has ended, before the
    // completion is queued, never after the client is destroyed. It may change
    // the response (drop a body it has stored) and must touch nothing the main
    // thread owns. A client without threads runs it just before onComplete.
    std::function<void(HttpResponse&)> onArrival;
    // Runs on the main thread, never after the client is destroyed.
    std::function<void(const HttpResponse&)> onComplete;
};

class HttpClient
{
public:
    static constexpr int kMaxParallel = 4;

    HttpClient();
    // Cancels what is in flight; completions not yet delivered are dropped.
    // Call on the main thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The User-Agent header of every request sent from now on, the
    // application's own name; empty (the default) sends none.
    static void setUserAgent(std::string agent);
    static std::string userAgent();

    void send(HttpRequest request);
    // Requests of this client sent and not yet completed.
    size_t inFlight() const;
    // Of those, the ones not started yet because four transfers are running.
    size_t waiting() const;
    // Requests of every client sent and not yet completed; the headless clock
    // waits on real time while this is not zero.
    static size_t transfersInFlight();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace te
