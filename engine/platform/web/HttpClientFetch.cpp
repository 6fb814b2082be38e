// The browser's HTTP client: emscripten_fetch on the page's main thread, with
// the desktop client's limits and outcomes. Completions still go through the
// MainThreadQueue, so the game sees them at the start of a frame as it does
// on the desktop. The browser follows redirects itself and sets its own
// User-Agent; neither can be changed from a page.
#include "engine/platform/HttpClient.h"

#include "engine/platform/HttpRules.h"
#include "engine/platform/MainThreadQueue.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

namespace te {

namespace {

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
    HttpInFlight inFlight;

    ~Worker()
    {
        *alive = false;
        for (auto& t : active) {
            if (t->stallTimer) emscripten_clear_interval(t->stallTimer);
            if (t->fetch) emscripten_fetch_close(t->fetch);
        }
        inFlight.remove(active.size() + waiting.size());
        active.clear();
        waiting.clear();
    }

    void enqueue(std::unique_ptr<Transfer> t)
    {
        t->owner = this;
        auto at = httpWaitingPlace(waiting, t->request);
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
        if (!t.fetch) fail(t, kHttpNotStarted, 0);
    }

    static void onProgress(emscripten_fetch_t* fetch)
    {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t || t->done) return;
        t->lastActivity = nowMs();
        // The limit holds while receiving: a declared or an arriving size over
        // it ends the transfer before the body is complete.
        const uint64_t arrived = fetch->dataOffset + fetch->numBytes;
        if (httpBodyOverLimit(t->request, arrived) || httpBodyOverLimit(t->request, fetch->totalBytes))
            t->owner->fail(*t, httpBodyTooLarge(t->request), fetch->status);
    }

    static void onStallCheck(void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        if (t->done) return;
        const double limit = double(t->request.stallTimeoutMs);
        if (nowMs() - t->lastActivity > limit) t->owner->fail(*t, kHttpStalled, 0);
    }

    static void onDone(emscripten_fetch_t* fetch)
    {
        auto* t = static_cast<Transfer*>(fetch->userData);
        if (!t || t->done) return;
        const long code = long(fetch->status);
        if (httpBodyOverLimit(t->request, fetch->numBytes)) {
            t->owner->fail(*t, httpBodyTooLarge(t->request), code);
            return;
        }
        // The browser reports a refused or unreachable server as status 0.
        if (code == 0) {
            t->owner->fail(*t, fetch->statusText[0] ? fetch->statusText : "no response", 0);
            return;
        }
        t->response.body.assign(reinterpret_cast<const uint8_t*>(fetch->data),
                                reinterpret_cast<const uint8_t*>(fetch->data) + fetch->numBytes);
        httpSettleWhole(t->response, code);
        t->owner->end(*t);
    }

    void fail(Transfer& t, std::string error, long code)
    {
        httpSettleBroken(t.response, code, std::move(error));
        end(t);
    }

    // Ends a transfer once, whichever way it ended and with its response
    // settled, and hands it to the main thread's queue.
    void end(Transfer& t)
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
        auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == &t; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> mine = std::move(*it);
        active.erase(it);
        complete(std::move(mine));
        pump();
    }

    void complete(std::unique_ptr<Transfer> t)
    {
        httpLogFailure(t->response);
        auto shared = std::make_shared<std::unique_ptr<Transfer>>(std::move(t));
        std::shared_ptr<bool> flag = alive;
        // There is no thread to run the arrival work on: it runs just before the completion.
        MainThreadQueue::instance().post([flag, shared] {
            Transfer& done = **shared;
            if (!*flag) return;
            if (done.request.onArrival) done.request.onArrival(done.response);
            if (done.request.onComplete) done.request.onComplete(done.response);
        });
        inFlight.remove();
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request)
{
    httpSend(*worker_, std::move(request));
}

size_t HttpClient::inFlight() const
{
    return worker_->inFlight.count();
}

size_t HttpClient::waiting() const
{
    return worker_->waiting.size();
}

} // namespace te
