// The content server on loopback beside nginx over the same tree of small
// files: requests a second and the 99th percentile of a request's time from
// 20 kept-alive clients, and how long a normal request takes while 20 or 500
// slow clients dribble a header byte a second.
#include "BenchClients.h"
#include "ContentServer.h"
#include "NginxProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using server_bench::KeepAliveClient;

namespace {

constexpr int kClients = 20;
constexpr int kRequestsPerClient = 50; // each round: kClients × this requests
constexpr int kFiles = 64;

// Small files as the game fetches them: table files of a few hundred bytes and
// pictures of a couple of KiB.
struct Tree
{
    Tree()
    {
        dir = fs::temp_directory_path() / ("tintabel-bench-server-" + std::to_string(getpid()));
        fs::create_directories(dir / "tables");
        fs::create_directories(dir / "images");
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        for (int i = 0; i < kFiles; ++i) {
            const bool table = i % 2 == 0;
            const std::string name = table ? "tables/t" + std::to_string(i) + ".json"
                                           : "images/" + std::to_string(10001 + i) + ".zb";
            std::ofstream(dir / name, std::ios::binary)
                << std::string(table ? 300 : 2500, char('a' + i % 26));
            targets.push_back("/" + name);
        }
    }
    ~Tree()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::vector<std::string> targets;
};

const Tree& TheTree()
{
    static Tree tree;
    return tree;
}

// Our server over the tree, served from a thread of its own, for the whole run.
class OurServer
{
public:
    OurServer()
    {
        content_server::ServerOptions options;
        options.root = TheTree().dir.string();
        options.port = 0;
        std::string error;
        if (server_.Bind(options, &error)) thread_ = std::thread([this] { server_.Run(); });
    }
    ~OurServer()
    {
        server_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return server_.port(); }

private:
    content_server::ContentServer server_;
    std::thread thread_;
};

double g_ourRate = 0;
double g_ourP99 = 0;

struct KeepAliveFigures
{
    double rate = 0;  // requests a second
    double p99Ms = 0; // of one request's time
};

// Rounds of kClients threads, each on its own kept-alive connection, until the
// benchmark has enough; the rate is of the whole rounds' wall time.
KeepAliveFigures MeasureKeepAlive(benchmark::State& state, int port)
{
    const std::vector<std::string>& targets = TheTree().targets;
    std::vector<std::unique_ptr<KeepAliveClient>> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<KeepAliveClient>(port));
    std::atomic<int> failures{0};
    std::vector<std::vector<double>> times(kClients);
    auto round = [&] {
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c)
            threads.emplace_back([&, c] {
                for (int k = 0; k < kRequestsPerClient; ++k) {
                    const auto start = std::chrono::steady_clock::now();
                    if (clients[size_t(c)]->Get(targets[size_t(c * 7 + k) % targets.size()]) != 200)
                        ++failures;
                    times[size_t(c)].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                            .count());
                }
            });
        for (auto& t : threads) t.join();
    };
    round(); // connections open, files in the page cache
    for (auto& t : times) t.clear();
    int64_t requests = 0;
    std::chrono::duration<double> spent{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        round();
        spent += std::chrono::steady_clock::now() - start;
        requests += kClients * kRequestsPerClient;
    }
    if (failures > 0)
        state.SkipWithError((std::to_string(failures.load()) + " answers were not 200").c_str());
    state.SetItemsProcessed(requests);
    const double rate = spent.count() > 0 ? double(requests) / spent.count() : 0;
    std::vector<double> all;
    for (const auto& t : times) all.insert(all.end(), t.begin(), t.end());
    std::sort(all.begin(), all.end());
    const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["requests_per_s"] = rate;
    state.counters["p99_ms"] = p99;
    return {rate, p99};
}

void BM_OursTwentyKeepAliveClients(benchmark::State& state)
{
    static OurServer server;
    const KeepAliveFigures f = MeasureKeepAlive(state, server.port());
    g_ourRate = f.rate;
    g_ourP99 = f.p99Ms;
}
BENCHMARK(BM_OursTwentyKeepAliveClients)->UseRealTime()->MinTime(2.0);

// nginx as installed, with four workers.
void BM_NginxTwentyKeepAliveClients(benchmark::State& state)
{
    static std::string error;
    static std::unique_ptr<server_bench::NginxProcess> nginx = [] {
        auto n = std::make_unique<server_bench::NginxProcess>();
        if (!n->Start(TheTree().dir.string(), 4, &error)) n.reset();
        return n;
    }();
    if (!nginx) {
        state.SkipWithError(("skipped: " + error).c_str());
        for (auto _ : state) {
        }
        return;
    }
    const KeepAliveFigures f = MeasureKeepAlive(state, nginx->port());
    if (g_ourRate > 0 && f.rate > 0) state.counters["ours_per_nginx"] = g_ourRate / f.rate;
    if (g_ourP99 > 0 && f.p99Ms > 0) state.counters["ours_p99_per_nginx"] = g_ourP99 / f.p99Ms;
}
BENCHMARK(BM_NginxTwentyKeepAliveClients)->UseRealTime()->MinTime(2.0);

// One request on a fresh connection, as the game's first fetch is; with and
// without 20 clients that hold connections by sending a header byte a second.
void MeasureFreshRequests(benchmark::State& state, int port)
{
    double worst = 0;
    int failures = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        KeepAliveClient client(port);
        if (client.Get("/tables/t0.json") != 200) ++failures;
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (failures > 0) state.SkipWithError((std::to_string(failures) + " answers were not 200").c_str());
    state.counters["worst_ms"] = worst;
}

void BM_OursFreshRequest(benchmark::State& state)
{
    static OurServer server;
    MeasureFreshRequests(state, server.port());
}
BENCHMARK(BM_OursFreshRequest)->UseRealTime();

void BM_OursFreshRequestBesideTwentySlowClients(benchmark::State& state)
{
    static OurServer server;
    static const auto slow = [] {
        auto s =
            std::make_unique<server_bench::SlowClients>(server.port(), kClients, std::chrono::seconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // all connected and dribbling
        return s;
    }();
    MeasureFreshRequests(state, server.port());
}
BENCHMARK(BM_OursFreshRequestBesideTwentySlowClients)->UseRealTime()->MinTime(2.0);

void BM_OursFreshRequestBeside500SlowClients(benchmark::State& state)
{
    static OurServer server;
    static const auto slow = [] {
        auto s = std::make_unique<server_bench::SlowClients>(server.port(), 500, std::chrono::seconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        return s;
    }();
    MeasureFreshRequests(state, server.port());
}
BENCHMARK(BM_OursFreshRequestBeside500SlowClients)->UseRealTime()->MinTime(2.0);

} // namespace
