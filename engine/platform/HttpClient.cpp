// Sections: the worker threads and their transfers · the client.
#include "engine/platform/HttpClient.h"

#include "engine/platform/HttpRules.h"
#include "engine/platform/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace te {

namespace {

using Clock = std::chrono::steady_clock;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// Everything the worker threads touch lives here. The client owns it; the
// completions posted to the main thread hold only the shared "alive" flag, so
// a completion that arrives after the client is gone does nothing. Bodies
// with work to do on arrival go to a second thread, so checking and storing
// one never holds up the transfers still running.
struct HttpClient::Worker
{
    struct Transfer
    {
        HttpRequest request;
        // Taken when sent, so the worker never reads the shared setting.
        std::string userAgent;
        HttpResponse response;
        CURL* easy = nullptr;
        Clock::time_point lastActivity;
        bool overLimit = false;
    };

    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> waiting; // guarded by mutex
    std::vector<std::unique_ptr<Transfer>> active; // worker thread only
    std::mutex arrivedMutex;
    std::condition_variable arrivedSignal;
    std::deque<std::unique_ptr<Transfer>> arrived; // guarded by arrivedMutex
    HttpInFlight inFlight;
    std::atomic<bool> stopping{false};
    CURLM* multi = nullptr;
    std::thread thread;
    std::thread arrivalThread;

    Worker()
    {
        initCurlOnce();
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
        arrivalThread = std::thread([this] { runArrivals(); });
    }

    ~Worker()
    {
        alive->store(false);
        {
            std::lock_guard<std::mutex> lock(arrivedMutex);
            stopping.store(true);
        }
        arrivedSignal.notify_all();
        if (multi) curl_multi_wakeup(multi);
        thread.join();
        arrivalThread.join();
        for (auto& t : active) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
        }
        size_t dropped = active.size() + waiting.size() + arrived.size();
        inFlight.remove(dropped);
        active.clear();
        waiting.clear();
        arrived.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void enqueue(std::unique_ptr<Transfer> t)
    {
        t->userAgent = HttpClient::userAgent();
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto at = httpWaitingPlace(waiting, t->request);
            waiting.insert(at, std::move(t));
        }
        if (multi) curl_multi_wakeup(multi);
    }

    size_t waitingCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return waiting.size();
    }

    // A finished transfer goes to the arrival thread when its request has
    // work to do there, straight to the main thread otherwise.
    void complete(std::unique_ptr<Transfer> t)
    {
        httpLogFailure(t->response);
        if (t->request.onArrival) {
            {
                std::lock_guard<std::mutex> lock(arrivedMutex);
                arrived.push_back(std::move(t));
            }
            arrivedSignal.notify_one();
            return;
        }
        post(std::move(t));
    }

    void runArrivals()
    {
        for (;;) {
            std::unique_ptr<Transfer> t;
            {
                std::unique_lock<std::mutex> lock(arrivedMutex);
                arrivedSignal.wait(lock, [this] { return stopping.load() || !arrived.empty(); });
                // What is left is dropped with the client: nothing is stored after it is gone.
                if (stopping.load()) return;
                t = std::move(arrived.front());
                arrived.pop_front();
            }
            t->request.onArrival(t->response);
            post(std::move(t));
        }
    }

    // Hands a finished transfer to the main thread.
    void post(std::unique_ptr<Transfer> t)
    {
        auto shared = std::make_shared<std::unique_ptr<Transfer>>(std::move(t));
        std::shared_ptr<std::atomic<bool>> flag = alive;
        MainThreadQueue::instance().post([flag, shared] {
            Transfer& done = **shared;
            if (flag->load() && done.request.onComplete) done.request.onComplete(done.response);
        });
        inFlight.remove();
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        t->lastActivity = Clock::now();
        if (httpBodyOverLimit(t->request, t->response.body.size() + n)) {
            t->overLimit = true;
            return 0; // makes curl stop with a write error
        }
        t->response.body.insert(t->response.body.end(), data, data + n);
        return n;
    }

    static size_t onHeader(char*, size_t size, size_t count, void* user)
    {
        static_cast<Transfer*>(user)->lastActivity = Clock::now();
        return size * count;
    }

    bool start(Transfer& t)
    {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, t.request.connectTimeoutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, t.request.totalTimeoutMs));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
        if (!t.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, t.userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        t.lastActivity = Clock::now();
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    void finish(Transfer* which, CURLcode result, const char* stallError)
    {
        auto it = std::find_if(active.begin(), active.end(), [&](auto& p) { return p.get() == which; });
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        active.erase(it);
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;

        HttpResponse& r = t->response;
        if (stallError)
            httpSettleBroken(r, code, stallError);
        else if (t->overLimit || result == CURLE_FILESIZE_EXCEEDED)
            httpSettleBroken(r, code, httpBodyTooLarge(t->request));
        else if (result != CURLE_OK)
            httpSettleBroken(r, code, curl_easy_strerror(result));
        else
            httpSettleWhole(r, code);
        complete(std::move(t));
    }

    void run()
    {
        while (!stopping.load()) {
            bool ended = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                while (!waiting.empty() && active.size() < size_t(kMaxParallel)) {
                    std::unique_ptr<Transfer> t = std::move(waiting.front());
                    waiting.pop_front();
                    if (!start(*t)) {
                        if (t->easy) curl_easy_cleanup(t->easy);
                        t->easy = nullptr;
                        httpSettleBroken(t->response, 0, kHttpNotStarted);
                        complete(std::move(t));
                        continue;
                    }
                    active.push_back(std::move(t));
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                finish(t, msg->data.result, nullptr);
                ended = true;
            }
            // Stall time-outs are kept here, in milliseconds, rather than with
            // curl's low-speed limit, whose unit is a whole second.
            Clock::time_point now = Clock::now();
            for (size_t i = 0; i < active.size();) {
                Transfer* t = active[i].get();
                auto idle =
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastActivity).count();
                if (idle > t->request.stallTimeoutMs) {
                    finish(t, CURLE_OK, kHttpStalled);
                    ended = true;
                } else {
                    ++i;
                }
            }
            // A slot just came free: the next waiting transfer starts now, not
            // when a running one next has data.
            if (ended) continue;
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 20, nullptr);
        }
    }
};

// ---- the client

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
    return worker_->waitingCount();
}

} // namespace te
