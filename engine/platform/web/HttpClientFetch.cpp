// The browser's HTTP client: emscripten_fetch on the page's main thread, with
// the desktop client's limits and outcomes. Completions still go through the
// MainThreadQueue, so the game sees them at the start of a frame as it does
// on the desktop. The browser follows redirects itself and sets its own
// User-Agent; neither can be changed from a page.
#include "engine/platform/HttpClient.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <utility>

namespace te {

namespace {

size_t g_inFlight = 0;
std::string g_userAgent;

bool hasAllowedScheme(const std::string& url)
{
    auto startsWith = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

double nowMs()
{
    return emscripten_get_now();
}

} // namespace

struct HttpClient::Worker
{
    struct Transfer
    {
        HttpRequest request;
        HttpResponse response;
        Worker* owner = nullptr;
        emscripten_fetch_t* fetch = nullptr;
        double lastActivity = 0;
        long stallTimer = 0;
        bool done = false;
    };

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::deque<std::unique_ptr<Transfer>> waiting;
    std::vector<std::unique_ptr<Transfer>> active;
    size_t inFlight = 0;

    ~Worker()
    {
        *alive = false;
        for (auto& t : active) {
            if (t->stallTimer) emscripten_clear_interval(t->stallTimer);
            if (t->fetch) emscripten_fetch_close(t->fetch);
        }
        g_inFlight -= active.size() + waiting.size();
        active.clear();
        waiting.clear();
    }

    void enqueue(std::unique_ptr<Transfer> t)
    {
        ++inFlight;
        ++g_inFlight;
        t->owner = this;
        // An urgent request goes behind the urgent ones already waiting, ahead of the rest.
        auto at = waiting.end();
        if (t->request.urgent)
            at = std::find_if(waiting.begin(), waiting.end(),
                              [](const auto& w) { return !w->request.urgent; });
        waiting.insert(at, std::move(t));
        pump();
    }

    void pump()
    {
        while (!waiting.empty() && active.size() < size_t(kMaxParallel)) {
            std::unique_ptr<Transfer> t = std::move(waiting.front());
            waiting.pop_front();
            Transfer* raw = t.get();
            active.push_back(std::move(t));
            start(*raw);
        }
    }

    void start(Transfer& t)
    {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = unsigned(std::max(1L, t.request.totalTimeoutMs));
        attr.userData = &t;
        attr.onsuccess = &Worker::onDone;
        attr.onerror = &Worker::onDone;
        attr.onprogress = &Worker::onProgress;
        t.lastActivity = nowMs();
        // No data for too long, before or after the first byte, ends the transfer.
        t.stallTimer = emscripten_set_interval(&Worker::onStallCheck, 250, &t);
        t.fetch = emscripten_fetch(&attr, t.request.url.c_str());
        if (!t.fetch) end(t, "could not start the transfer", 0, false);
    }

    static void onProgress(emscripten_fetch_t* fetch)
    {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t || t->done) return;
        t->lastActivity = nowMs();
        // The limit holds while receiving: a declared or an arriving size over
        // it ends the transfer before the body is complete.
        const uint64_t arrived = fetch->dataOffset + fetch->numBytes;
        const uint64_t limit = t->request.maxBodyBytes;
        if (arrived > limit || fetch->totalBytes > limit)
            t->owner->end(*t, "body larger than " + std::to_string(limit) + " bytes", fetch->status, false);
    }

    static void onStallCheck(void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        if (t->done) return;
        const double limit = double(t->request.stallTimeoutMs);
        if (nowMs() - t->lastActivity > limit) t->owner->end(*t, "stalled: no data for too long", 0, false);
    }

    static void onDone(emscripten_fetch_t* fetch)
    {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t || t->done) return;
        const long code = long(fetch->status);
        if (fetch->numBytes > t->request.maxBodyBytes) {
            t->owner->end(*t, "body larger than " + std::to_string(t->request.maxBodyBytes) + " bytes", code,
                          false);
            return;
        }
        t->response.body.assign(reinterpret_cast<const uint8_t*>(fetch->data),
                                reinterpret_cast<const uint8_t*>(fetch->data) + fetch->numBytes);
        std::string error;
        // The browser reports a refused or unreachable server as status 0.
        if (code == 0)
            error = fetch->statusText[0] ? fetch->statusText : "no response";
        else if (code < 200 || code > 299)
            error = "status " + std::to_string(code);
        t->owner->end(*t, error, code, code != 0);
    }

    // Ends a transfer once, whichever way it ended, and hands it to the main
    // thread's queue. A failure without a whole response keeps no body.
    void end(Transfer& t, const std::string& error, long code, bool responded)
    {
        t.done = true;
        if (t.stallTimer) emscripten_clear_interval(t.stallTimer);
        t.stallTimer = 0;
        if (t.fetch) {
            t.fetch->userData = nullptr;
            emscripten_fetch_t* f = t.fetch;
            t.fetch = nullptr;
            // Closing from inside the fetch's own callback is allowed; it aborts one still running.
            emscripten_fetch_close(f);
        }
        HttpResponse& r = t.response;
        r.code = code;
        r.error = error;
        r.succeeded = error.empty();
        if (!r.succeeded && !responded) r.body.clear();
        auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == &t; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> mine = std::move(*it);
        active.erase(it);
        complete(std::move(mine));
        pump();
    }

    void complete(std::unique_ptr<Transfer> t)
    {
        if (!t->response.succeeded && !t->response.error.empty())
            logLine("http: %s: %s (code %ld)", t->request.url.c_str(), t->response.error.c_str(),
                    t->response.code);
        auto shared = std::make_shared<std::unique_ptr<Transfer>>(std::move(t));
        std::shared_ptr<bool> flag = alive;
        // There is no thread to run the arrival work on: it runs just before the completion.
        MainThreadQueue::instance().post([flag, shared] {
            Transfer& done = **shared;
            if (!*flag) return;
            if (done.request.onArrival) done.request.onArrival(done.response);
            if (done.request.onComplete) done.request.onComplete(done.response);
        });
        --inFlight;
        --g_inFlight;
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::setUserAgent(std::string agent)
{
    g_userAgent = std::move(agent);
}

std::string HttpClient::userAgent()
{
    return g_userAgent;
}

void HttpClient::send(HttpRequest request)
{
    auto t = std::make_unique<Worker::Transfer>();
    t->response.url = request.url;
    t->response.tag = request.tag;
    t->request = std::move(request);
    if (!hasAllowedScheme(t->request.url)) {
        ++worker_->inFlight;
        ++g_inFlight;
        t->response.error = "only http and https URLs are fetched";
        worker_->complete(std::move(t));
        return;
    }
    worker_->enqueue(std::move(t));
}

size_t HttpClient::inFlight() const
{
    return worker_->inFlight;
}

size_t HttpClient::waiting() const
{
    return worker_->waiting.size();
}

size_t HttpClient::transfersInFlight()
{
    return g_inFlight;
}

} // namespace te
