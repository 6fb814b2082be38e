// The downloader against the real content server over a temporary tree on loopback.
#include "DownloadRig.h"

#include "ContentServer.h"
#include "content/CatalogueTables.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

using namespace testsupport;

using namespace dltest;
namespace fs = std::filesystem;

namespace {

// The content server over its own tree, counting requests by path. It logs a
// request once the answer has gone out, so a client can be done with it first:
// counts are read after Finish, when every request it took has been logged.
class TreeServer
{
public:
    // port 0: a free loopback port.
    explicit TreeServer(int port = 0)
    {
        content_server::ServerOptions options;
        options.root = tree.path();
        options.port = port;
        options.log = [this](const std::string& line) {
            // "ADDRESS METHOD PATH STATUS BYTES"
            const size_t a = line.find(' '), b = line.find(' ', a + 1), c = line.find(' ', b + 1);
            std::lock_guard<std::mutex> lock(mutex);
            ++requests[line.substr(b + 1, c - b - 1)];
        };
        std::string error;
        bound = server.Bind(options, &error);
        EXPECT_TRUE(bound) << error;
        thread = std::thread([this] { server.Run(); });
    }
    ~TreeServer() { Finish(); }
    // Stops serving; on return every request the server took has been logged.
    void Finish()
    {
        server.Stop();
        if (thread.joinable()) thread.join();
    }
    int port() const { return server.port(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) { WriteBytes(tree / name, bytes); }
    void PutPicture(int id)
    {
        Put("images/" + std::to_string(id) + ".png", PreviewPng(id));
        Put("images/" + std::to_string(id) + ".zb", PictureDataFile(id));
    }
    int Requests(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = requests.find(path);
        return it == requests.end() ? 0 : it->second;
    }
    std::map<std::string, int> AllRequests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    TempDir tree;
    content_server::ContentServer server;
    bool bound = false;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, int> requests;
};

// The resource pack's place in the file utilities: names it holds are served from memory.
class OneFileSource : public te::FileSource
{
public:
    OneFileSource(std::string name, std::vector<uint8_t> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes))
    {
    }
    bool contains(const std::string& name) const override { return name == name_; }
    std::vector<uint8_t> read(const std::string& name) const override
    {
        return name == name_ ? bytes_ : std::vector<uint8_t>();
    }

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
};

} // namespace

TEST(DownloaderServer, VersionCheckFetchesOnlyTablesNewerThanBoth)
{
    struct Case
    {
        const char* what;
        const char* versionFile; // null: the server has none
        int netImages1Ver, netTypeVer;
        std::vector<std::string> events;
        int images1After, typeAfter; // downloaded versions afterwards
    };
    const std::vector<uint8_t> types = Text("1,200,Fresh,2\n2,201,Newer\n");
    const std::vector<uint8_t> pictures = PictureTableFile({101, 102, 103});
    catalogue::TableVersions withDigests{0, 4, 4};
    withDigests.images1 = catalogue::DigestOf(pictures.data(), pictures.size());
    withDigests.type = catalogue::DigestOf(types.data(), types.size());
    const std::string announced = catalogue::EncodeVersionJson(withDigests);
    const Case cases[] = {
        {"server type 5, stored 5", R"({"type_ver": 5})", 0, 5, {"net:ver1:200"}, 0, 5},
        {"the lengths and hashes announced",
         announced.c_str(),
         0,
         0,
         {"net:ver1:200", "net:images1:200", "net:type:200"},
         4,
         4},
        {"server type 5, stored 4", R"({"type_ver": 5})", 0, 4, {"net:ver1:200", "net:type:200"}, 0, 5},
        {"both newer",
         R"({"images1_ver": 4, "type_ver": 4})",
         0,
         0,
         {"net:ver1:200", "net:images1:200", "net:type:200"},
         4,
         4},
        {"not newer than the packaged", R"({"images1_ver": 3, "type_ver": 3})", 0, 0, {"net:ver1:200"}, 0, 0},
        {"a text is no version", R"({"type_ver": "9"})", 0, 0, {"net:ver1:200"}, 0, 0},
        {"beyond 32 bits is no version", R"({"type_ver": 4294967296})", 0, 0, {"net:ver1:200"}, 0, 0},
        {"a fraction is no version", R"({"type_ver": 4.5})", 0, 0, {"net:ver1:200"}, 0, 0},
        {"not an object", "[5]", 0, 0, {"net:ver1:200"}, 0, 0},
        {"not JSON", "{type_ver: 5", 0, 0, {"net:ver1:200"}, 0, 0},
        {"no version file", nullptr, 0, 0, {"net:ver1:404"}, 0, 0},
    };
    for (const Case& c : cases) {
        TreeServer server;
        if (c.versionFile) server.Put("ver1.json", Text(c.versionFile));
        server.Put("type_cnf.csv", types);
        server.Put("images_1_cnf.csv", pictures);
        DownloadRig rig;
        rig.Start(server.url());
        rig.config().netImages1Ver = c.netImages1Ver;
        rig.config().netTypeVer = c.netTypeVer;
        rig.downloader().CheckAndDownloadConfig();
        rig.downloader().CheckAndDownloadConfig(); // once per start
        ASSERT_TRUE(rig.Settle()) << c.what;
        // The tables may finish in either order.
        std::vector<std::string> expected = c.events;
        std::sort(expected.begin(), expected.end());
        std::sort(rig.events.begin(), rig.events.end());
        EXPECT_EQ(rig.events, expected) << c.what;
        server.Finish();
        EXPECT_EQ(server.Requests("/ver1.json"), 1) << c.what;
        EXPECT_EQ(rig.config().netImages1Ver, c.images1After) << c.what;
        EXPECT_EQ(rig.config().netTypeVer, c.typeAfter) << c.what;
        const bool typeFetched = c.typeAfter != c.netTypeVer,
                   picturesFetched = c.images1After != c.netImages1Ver;
        EXPECT_EQ(fs::exists(rig.Stored("type_cnf.csv")), typeFetched) << c.what;
        EXPECT_EQ(fs::exists(rig.Stored("images_1_cnf.csv")), picturesFetched) << c.what;
        if (typeFetched) {
            EXPECT_EQ(ReadBytes(rig.Stored("type_cnf.csv")), types) << c.what;
        }
        if (picturesFetched) {
            EXPECT_EQ(ReadBytes(rig.Stored("images_1_cnf.csv")), pictures) << c.what;
        }
        if (!typeFetched && !picturesFetched) continue;

        // Recorded, and the next start's catalogue prefers the stored tables.
        GameConfig next(rig.writable(), 0);
        EXPECT_EQ(next.netImages1Ver, c.images1After) << c.what;
        EXPECT_EQ(next.netTypeVer, c.typeAfter) << c.what;
        if (typeFetched) {
            EXPECT_EQ(next.LoadImagesTypeCnf().front().name, "Fresh") << c.what;
        }
        if (picturesFetched) {
            next.LoadImagesCnf(false);
            EXPECT_EQ(next.GetImageType(103), 1) << c.what;
            EXPECT_FALSE(next.IsPackagedImage(103)) << c.what;
            EXPECT_TRUE(next.IsPackagedImage(101)) << c.what;
        }
    }
}

TEST(DownloaderServer, BothFilesMakeOneReadyCallbackAfterTheLater)
{
    TreeServer server;
    server.PutPicture(5);
    server.PutPicture(6);
    DownloadRig rig;
    rig.Start(server.url());
    std::vector<bool> bothThere;
    rig.downloader().AddImageDownloadOKCallback(rig.gallery, [](int) {}); // the first callback stays
    te::Node* second = new te::Node();
    rig.downloader().AddImageDownloadOKCallback(second, [&](int id) {
        bothThere.push_back(fs::exists(rig.Stored("download/thumbnail/" + std::to_string(id) + ".png")) &&
                            fs::exists(rig.Stored("download/data/" + std::to_string(id) + ".zb")));
    });
    rig.downloader().DownLoadImage(5);
    // A second gallery asking for the same files sends nothing more.
    rig.downloader().DownLoadImageSelf(5);
    rig.downloader().DownLoadImageData(5);
    rig.downloader().DownLoadImageSelf(6);
    EXPECT_TRUE(rig.ready.empty()); // never inside the asking call
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.ready, std::vector<int>{5});
    EXPECT_EQ(bothThere, std::vector<bool>{true});
    EXPECT_TRUE(rig.failed.empty());
    EXPECT_EQ(ReadBytes(rig.Stored("download/thumbnail/5.png")), PreviewPng(5));
    EXPECT_EQ(ReadBytes(rig.Stored("download/data/5.zb")), PictureDataFile(5));
    // Stored files are found by the names the galleries and the board open.
    EXPECT_EQ(te::FileUtils::instance().getDataFromFile("thumbnail/6.png"), PreviewPng(6));

    // Picture 6's data file arrives later: then it is ready.
    rig.downloader().DownLoadImageData(6);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.ready, (std::vector<int>{5, 6}));
    rig.downloader().RemoveImageDownloadOKCallback(second);
    second->release();
    server.Finish();
    EXPECT_EQ(server.AllRequests(), (std::map<std::string, int>{
                                        {"/images/5.png", 1},
                                        {"/images/5.zb", 1},
                                        {"/images/6.png", 1},
                                        {"/images/6.zb", 1},
                                    }));
}

TEST(DownloaderServer, TheOtherFileMayComeFromThePack)
{
    TreeServer server;
    server.PutPicture(7);
    OneFileSource pack("data/7.zb", PictureDataFile(7));
    te::FileUtils::instance().setFileSource(&pack);
    DownloadRig rig;
    rig.Start(server.url());
    rig.downloader().DownLoadImageSelf(7);
    const bool settled = rig.Settle();
    te::FileUtils::instance().setFileSource(nullptr);
    ASSERT_TRUE(settled);
    EXPECT_EQ(rig.ready, std::vector<int>{7});
    EXPECT_FALSE(fs::exists(rig.Stored("download/data/7.zb")));
}

TEST(DownloaderServer, OfflineGivesUpEveryAskAndChecksNothing)
{
    for (const char* url : {"", "ftp://127.0.0.1/"}) {
        DownloadRig rig;
        rig.Start(url);
        EXPECT_TRUE(rig.downloader().IsOffline()) << url;
        rig.downloader().CheckAndDownloadConfig();
        rig.downloader().DownLoadImage(9);
        EXPECT_TRUE(rig.failed.empty()) << url; // never inside the asking call
        ASSERT_TRUE(rig.Settle()) << url;
        EXPECT_EQ(rig.failed, (std::vector<int>{9, 9})) << url;
        EXPECT_TRUE(rig.events.empty()) << url;
        EXPECT_EQ(rig.downloader().InFlight(), 0u) << url;
    }
}

TEST(DownloaderServer, DestroyedWithWorkInFlightStoresNothingMoreAndCallsNothing)
{
    TreeServer server;
    for (int id = 1; id <= 12; ++id) server.PutPicture(id);
    DownloadRig rig;
    rig.Start(server.url());
    for (int id = 1; id <= 12; ++id) rig.downloader().DownLoadImage(id);
    EXPECT_EQ(rig.downloader().InFlight() + rig.downloader().Queued(), 24u);
    rig.Stop();
    // The client's threads have ended: what they stored stays, whole, and
    // nothing more is stored or called.
    auto listing = [&] {
        std::vector<std::string> names;
        for (const char* dir : {"download/thumbnail", "download/data"})
            for (const auto& entry : fs::directory_iterator(rig.Stored(dir))) {
                names.push_back(entry.path().filename().string());
                EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
            }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> stored = listing();
    // Each file was asked for once at most, and each one stored was asked for.
    server.Finish();
    const std::map<std::string, int> requests = server.AllRequests();
    for (const auto& [path, count] : requests) EXPECT_EQ(count, 1) << path;
    for (const std::string& name : stored) {
        EXPECT_EQ(requests.count("/images/" + name), 1u) << name;
    }
    // Whatever still tried to reach the server would find this one in its place.
    TreeServer later(server.port());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    te::MainThreadQueue::instance().drain();
    EXPECT_TRUE(rig.ready.empty());
    EXPECT_TRUE(rig.failed.empty());
    EXPECT_EQ(listing(), stored);
    later.Finish();
    EXPECT_TRUE(later.AllRequests().empty());
}
