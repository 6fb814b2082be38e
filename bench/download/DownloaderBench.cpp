// 200 pictures' preview image and data file from the content server on
// loopback, over the built content tree: the downloader's wall time as a ratio
// to `curl --parallel --parallel-max 4` fetching the same 400 files in the
// same run. The downloader is run two ways: its completions handled as soon
// as they arrive, and handled once per 60 Hz frame as the game does. Each
// iteration runs both, one after the other; the ratio of every iteration is
// kept, and its min, median and max reported.
#include "ContentServer.h"
#include "download/zbDownloader.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPictures = 200;

struct Loopback
{
    content_server::ContentServer server;
    std::thread thread;
    std::vector<int> ids;
    std::string url;
    bool ok = false;

    Loopback()
    {
        const fs::path tree = fs::path(TINTABEL_OUT_DIR) / "content-server";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(tree / "images", ec)) {
            if (entry.path().extension() != ".zb") continue;
            const int id = std::atoi(entry.path().stem().c_str());
            if (id > 0 && fs::exists(tree / "images" / (std::to_string(id) + ".png"))) ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        if (ids.size() > size_t(kPictures)) ids.resize(kPictures);
        content_server::ServerOptions options;
        options.root = tree.string();
        options.port = 0;
        std::string error;
        if (ids.size() != size_t(kPictures) || !server.Bind(options, &error)) return;
        thread = std::thread([this] { server.Run(); });
        url = "http://127.0.0.1:" + std::to_string(server.port());
        ok = true;
    }
    ~Loopback()
    {
        if (!ok) return;
        server.Stop();
        thread.join();
    }
};

Loopback& Shared()
{
    static Loopback loopback;
    return loopback;
}

fs::path FreshDir(const char* what)
{
    const fs::path dir =
        fs::temp_directory_path() / ("tintabel_bench_" + std::string(what) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

double CurlSeconds(const Loopback& loopback)
{
    const fs::path out = FreshDir("curl");
    const fs::path config = out / "urls.txt";
    {
        std::ofstream list(config);
        for (int id : loopback.ids)
            for (const char* suffix : {".png", ".zb"})
                list << "url = \"" << loopback.url << "/images/" << id << suffix << "\"\noutput = \""
                     << out.string() << "/" << id << suffix << "\"\n";
    }
    const std::string command =
        "curl --silent --no-progress-meter --fail --parallel --parallel-max 4 --config '" + config.string() +
        "'";
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(out);
    return status == 0 ? seconds : -1;
}

// framePeriod 0: completions are handled as soon as they are queued.
double DownloaderSeconds(const Loopback& loopback, double framePeriod, int& ready)
{
    const fs::path writable = FreshDir("downloader");
    te::Scheduler clock;
    ready = 0;
    const auto start = Clock::now();
    {
        zbDownloader::Options options;
        options.contentUrl = loopback.url;
        options.writable = writable.string();
        options.scheduler = &clock;
        // The ready callback looks for the other file by its relative name.
        options.addSearchPath = true;
        zbDownloader downloader(std::move(options));
        int* count = &ready;
        downloader.AddImageDownloadOKCallback(nullptr, [count](int) { ++*count; });
        for (int id : loopback.ids) downloader.DownLoadImage(id);
        const auto giveUp = Clock::now() + std::chrono::seconds(60);
        auto nextFrame = Clock::now();
        while (!downloader.Idle() && Clock::now() < giveUp) {
            if (framePeriod > 0) {
                nextFrame +=
                    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(framePeriod));
                std::this_thread::sleep_until(nextFrame);
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            te::MainThreadQueue::instance().drain();
            clock.update(float(framePeriod));
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(writable);
    return seconds;
}

void Run(benchmark::State& state, double framePeriod)
{
    Loopback& loopback = Shared();
    if (!loopback.ok) {
        state.SkipWithError("the built content tree with 200 pictures is missing");
        return;
    }
    double curlTotal = 0, downloaderTotal = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double curl = CurlSeconds(loopback);
        int ready = 0;
        const double downloader = DownloaderSeconds(loopback, framePeriod, ready);
        if (curl < 0 || ready != kPictures) {
            state.SkipWithError("a fetch did not complete");
            return;
        }
        state.SetIterationTime(downloader);
        curlTotal += curl;
        downloaderTotal += downloader;
        ratios.push_back(downloader / curl);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_max"] = ratios.back();
    const double n = double(state.iterations());
    state.counters["curl_ms"] = 1000 * curlTotal / n;
    state.counters["downloader_ms"] = 1000 * downloaderTotal / n;
    state.counters["ratio"] = downloaderTotal / curlTotal;
}

void BM_Fetch200Pictures(benchmark::State& state)
{
    Run(state, 0);
}

void BM_Fetch200PicturesAt60Hz(benchmark::State& state)
{
    Run(state, 1.0 / 60.0);
}

} // namespace

BENCHMARK(BM_Fetch200Pictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Fetch200PicturesAt60Hz)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
