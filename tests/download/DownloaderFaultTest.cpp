// Sections: a server with every fault · each fault stores nothing · four at a time,
// the tables first.
// The downloader against a server that misbehaves in each way a network or a
// content tree can: every fault is a failed request that stores nothing.
#include "DownloadRig.h"

#include "content/CatalogueTables.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

using namespace testsupport;

using namespace dltest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Handler = std::function<void(httplib::Response&)>;

// An httplib server on loopback whose paths answer as a test row says. Every
// request is counted with the game time it arrived at; handlers that hold a
// connection give up after a few seconds or when the server stops.
class FaultServer
{
public:
    explicit FaultServer(const DownloadRig& rig) : rig_(rig)
    {
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard<std::mutex> lock(mutex);
                arrivals[req.path].push_back(rig_.gameTime());
                order.push_back(req.path);
                auto it = handlers.find(req.path);
                if (it != handlers.end()) handler = it->second;
            }
            if (handler) {
                handler(res);
            } else {
                res.status = 404;
                res.set_content("no such file", "text/plain");
            }
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~FaultServer()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            permits = 1 << 20;
        }
        cv.notify_all();
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    void On(const std::string& path, Handler handler)
    {
        std::lock_guard<std::mutex> lock(mutex);
        handlers[path] = std::move(handler);
    }
    void Serve(const std::string& path, const std::vector<uint8_t>& body)
    {
        On(path, [body](httplib::Response& res) {
            res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
        });
    }
    std::vector<double> Arrivals(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return arrivals[path];
    }
    std::vector<std::string> Order()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return order;
    }
    // Blocks a handler until a permit is given, the server stops or 5 s pass.
    void WaitForPermit()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        cv.wait_for(lock, 5s, [this] { return permits > 0 || stopping; });
        if (permits > 0) --permits;
        --waiting;
    }
    void Permit(int n)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            permits += n;
        }
        cv.notify_all();
    }
    // Holds a connection open with nothing more to say, as a stalled network does.
    void Hang()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait_for(lock, 3s, [this] { return stopping; });
    }

    httplib::Server server;
    int port = 0;
    int waiting = 0; // guarded by mutex

private:
    const DownloadRig& rig_;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, Handler> handlers;
    std::map<std::string, std::vector<double>> arrivals;
    std::vector<std::string> order;
    int permits = 0;
    bool stopping = false;
};

std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes)
{
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] ^= 0x5A;
    return bytes;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep)
{
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

struct StopFirst
{
    DownloadRig& rig;
    ~StopFirst() { rig.Stop(); }
};

enum class Target { Preview, Data, PictureTable, TypeTable };

struct FaultRow
{
    const char* what;
    Target target;
    std::function<void(FaultServer&, const std::string& path)> arm;
};

} // namespace

TEST(DownloaderFaults, EachFaultStoresNothingAndIsCountedOnce)
{
    constexpr int kId = 42;
    const std::vector<uint8_t> png = PreviewPng(kId);
    const std::vector<uint8_t> zb = PictureDataFile(kId);
    const FaultRow rows[] = {
        {"404", Target::Preview,
         [](FaultServer& s, const std::string& path) {
             s.On(path, [](httplib::Response& res) { res.status = 404; });
         }},
        {"closed mid-body", Target::Preview,
         [png](FaultServer& s, const std::string& path) {
             s.On(path, [png](httplib::Response& res) {
                 res.set_content_provider(
                     png.size(), "image/png", [png](size_t offset, size_t, httplib::DataSink& sink) {
                         if (offset != 0) return false;
                         sink.write(reinterpret_cast<const char*>(png.data()), png.size() / 2);
                         return true;
                     });
             });
         }},
        {"stalled past the time-out", Target::Data,
         [zb](FaultServer& s, const std::string& path) {
             s.On(path, [zb, &s](httplib::Response& res) {
                 res.set_chunked_content_provider(
                     "application/octet-stream", [zb, &s](size_t offset, httplib::DataSink& sink) {
                         if (offset == 0) return sink.write(reinterpret_cast<const char*>(zb.data()), 8);
                         s.Hang();
                         return false;
                     });
             });
         }},
        {"over the limit", Target::Data,
         [](FaultServer& s, const std::string& path) {
             s.On(path, [](httplib::Response& res) {
                 res.set_chunked_content_provider("application/octet-stream",
                                                  [](size_t offset, httplib::DataSink& sink) {
                                                      if (offset > (size_t(8) << 20)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const std::string block(64 << 10, 'z');
                                                      return sink.write(block.data(), block.size());
                                                  });
             });
         }},
        {"a damaged .zb", Target::Data,
         [zb](FaultServer& s, const std::string& path) { s.Serve(path, Damaged(zb)); }},
        {"a truncated PNG", Target::Preview,
         [png](FaultServer& s, const std::string& path) { s.Serve(path, Cut(png, png.size() - 12)); }},
        {"an empty 200", Target::Preview, [](FaultServer& s, const std::string& path) { s.Serve(path, {}); }},
        {"a cut-off picture table announced as newer", Target::PictureTable,
         [](FaultServer& s, const std::string& path) {
             s.Serve("/ver1.json", Text(R"({"images1_ver": 9})"));
             const std::vector<uint8_t> table = PictureTableFile({1, 2, 3, 4, 5});
             s.Serve(path, Cut(table, table.size() - 4));
         }},
        {"a type table cut at a row boundary, shorter than announced", Target::TypeTable,
         [](FaultServer& s, const std::string& path) {
             const std::vector<uint8_t> whole = Text("1,200,Fine\n2,201,More\n");
             catalogue::TableVersions v{0, 0, 9};
             v.type = catalogue::DigestOf(whole.data(), whole.size());
             s.Serve("/ver1.json", Text(catalogue::EncodeVersionJson(v)));
             s.Serve(path, Text("1,200,Fine\n"));
         }},
        {"a type table whose hash is not the announced one", Target::TypeTable,
         [](FaultServer& s, const std::string& path) {
             const std::vector<uint8_t> table = Text("1,200,Fine\n2,201,More\n");
             catalogue::TableVersions v{0, 0, 9};
             v.type = catalogue::DigestOf(table.data(), table.size());
             v.type.xxh32 ^= 1;
             s.Serve("/ver1.json", Text(catalogue::EncodeVersionJson(v)));
             s.Serve(path, table);
         }},
        {"a type table that drops the type of a work", Target::TypeTable,
         [](FaultServer& s, const std::string& path) {
             s.Serve("/ver1.json", Text(R"({"type_ver": 9})"));
             s.Serve(path, Text("2,201,Other\n"));
         }},
        {"an unparsable type table announced as newer", Target::TypeTable,
         [](FaultServer& s, const std::string& path) {
             s.Serve("/ver1.json", Text(R"({"type_ver": 9})"));
             s.Serve(path, Text("1,200,Fine\nthis is no row\n"));
         }},
    };
    const std::vector<uint8_t> old = Text("the file that was here");
    const std::vector<uint8_t> oldTypes = Text("1,200,Stored\n");
    const std::vector<uint8_t> oldPictures = PictureTableFile({101, 102, 103});
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(row.what);
        DownloadRig rig;
        FaultServer server(rig);
        // The downloader goes first, so no kept-alive connection holds the server's stop.
        const StopFirst stopFirst{rig};
        const bool picture = row.target == Target::Preview || row.target == Target::Data;
        const std::string tag = std::to_string(kId) + (row.target == Target::Preview ? ".png" : ".zb");
        const std::string path = picture                              ? "/images/" + tag
                                 : row.target == Target::PictureTable ? "/images_1_cnf.csv"
                                                                      : "/type_cnf.csv";
        const std::string stored =
            picture ? rig.Stored(std::string("download/") +
                                 (row.target == Target::Preview ? "thumbnail/" : "data/") + tag)
                    : rig.Stored(path.substr(1));
        const std::vector<uint8_t> before = picture                           ? old
                                            : row.target == Target::TypeTable ? oldTypes
                                                                              : oldPictures;
        WriteBytes(stored, before);
        // Stored tables of version 4, above the packaged 3.
        WriteBytes(rig.Stored("net_ver_info.data"), catalogue::EncodeNetVersions({0, 4, 4}));
        row.arm(server, path);
        rig.Start(server.url(), [](zbDownloader::Options& o) {
            o.pictureTimeouts.stallMs = 1000;
            // A work in packaged picture 101, of type 1.
            o.workedPictures = [] { return std::vector<int>{101}; };
        });

        if (picture) {
            row.target == Target::Preview ? rig.downloader().DownLoadImageSelf(kId)
                                          : rig.downloader().DownLoadImageData(kId);
        } else {
            rig.downloader().CheckAndDownloadConfig();
        }
        ASSERT_TRUE(rig.Settle(30));

        EXPECT_EQ(ReadBytes(stored), before);
        for (const auto& entry : fs::directory_iterator(fs::path(stored).parent_path()))
            EXPECT_EQ(entry.path().extension() == ".temp", false) << entry.path();
        EXPECT_EQ(ReadBytes(rig.Stored("net_ver_info.data")), catalogue::EncodeNetVersions({0, 4, 4}));
        EXPECT_EQ(rig.config().netImages1Ver, 4);
        EXPECT_EQ(rig.config().netTypeVer, 4);
        EXPECT_TRUE(rig.ready.empty());
        const std::vector<double> arrivals = server.Arrivals(path);
        if (!picture) {
            EXPECT_EQ(arrivals.size(), 1u); // tables: one attempt per start
            EXPECT_TRUE(rig.failed.empty());
            // The next start still reads the stored table that was there.
            GameConfig next(rig.writable(), 0);
            if (row.target == Target::TypeTable) {
                EXPECT_EQ(next.LoadImagesTypeCnf().front().name, "Stored");
            }
            continue;
        }
        // Three attempts, 1 s and 3 s of game time apart at least, then one failure callback.
        ASSERT_EQ(arrivals.size(), 3u);
        EXPECT_GE(arrivals[1] - arrivals[0], 1.0 - 1e-3);
        EXPECT_GE(arrivals[2] - arrivals[1], 3.0 - 1e-3);
        EXPECT_EQ(rig.failed, std::vector<int>{kId});
        EXPECT_EQ(rig.downloader().FailureCount(tag), 3);
        EXPECT_FALSE(rig.downloader().IsRequestTagExist(tag));

        // A later ask sends one request; its failure is reported again.
        row.target == Target::Preview ? rig.downloader().DownLoadImageSelf(kId)
                                      : rig.downloader().DownLoadImageData(kId);
        ASSERT_TRUE(rig.Settle(30));
        EXPECT_EQ(server.Arrivals(path).size(), 4u);
        EXPECT_EQ(rig.failed, (std::vector<int>{kId, kId}));
        EXPECT_EQ(ReadBytes(stored), before);
    }
}

TEST(DownloaderFaults, FourAtATimeAndTheTablesGoFirst)
{
    DownloadRig rig;
    FaultServer server(rig);
    const StopFirst stopFirst{rig};
    for (int id = 1; id <= 8; ++id) {
        const std::string path = "/images/" + std::to_string(id) + ".png";
        const std::vector<uint8_t> png = PreviewPng(id);
        server.On(path, [&server, png](httplib::Response& res) {
            server.WaitForPermit();
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
    }
    server.Serve("/ver1.json", Text("{}"));
    rig.Start(server.url());
    for (int id = 1; id <= 8; ++id) rig.downloader().DownLoadImageSelf(id);
    ASSERT_TRUE(rig.RunUntil([&] { return server.Order().size() == 4; }));
    rig.downloader().CheckAndDownloadConfig();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(server.Order().size(), 4u);
    EXPECT_EQ(rig.downloader().InFlight(), 4u);
    EXPECT_EQ(rig.downloader().Queued(), 5u);

    server.Permit(1);
    ASSERT_TRUE(rig.RunUntil([&] { return server.Order().size() >= 5; }));
    EXPECT_EQ(server.Order()[4], "/ver1.json");
    server.Permit(100);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(server.Order().size(), 9u);
    EXPECT_EQ(rig.ready.size(), 0u); // no data files were asked for
    EXPECT_EQ(rig.events, std::vector<std::string>{"net:ver1:200"});
}
