// The content downloader: once per start, the server's version file and the
// catalogue tables newer than both the packaged and the stored ones; on demand
// from the galleries, the preview image and data file of a picture. Every
// body is checked by the reader that will open it before it replaces a file.
//
// Main thread only. Every ask goes to the HTTP client at once; at most four
// transfers run, the rest wait in order, the version file and tables ahead of
// pictures. Bodies are checked and stored on the client's thread; the main
// thread hears only whether the file is in place. A failed picture file
// is tried again after 1 s and 3 s of game time, three attempts in a run; a
// later ask sends one more. Callbacks run on the main thread, never inside the
// call that asked, over a copy of the registry.
#pragma once

#include "content/CatalogueTables.h"
#include "download/BodyChecks.h"
#include "download/DownloadPaths.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GameConfig;
namespace te {
class HttpClient;
class Node;
class Scheduler;
struct HttpResponse;
} // namespace te

class zbDownloader
{
public:
    using ImageCallback = std::function<void(int imageId)>;
    // Receives the analytics events ("net:ver1:200", ...).
    using EventSink = std::function<void(const std::string& event)>;

    struct Timeouts
    {
        long connectMs = 5'000;
        long stallMs = 10'000;
        long totalMs = 30'000;
    };

    struct Options
    {
        // Empty: offline (no version check; every picture ask is given up).
        // Normalised here: trailing slashes dropped, http or https only.
        std::string contentUrl;
        // The writable directory (a separator is added when missing).
        std::string writable;
        // The catalogue whose versions are compared and recorded; null: the
        // game's, looked up when a handler needs it.
        GameConfig* config = nullptr;
        // Game time for the retries; null: the director's scheduler.
        te::Scheduler* scheduler = nullptr;
        EventSink events;
        Timeouts versionTimeouts{5'000, 10'000, 10'000};
        Timeouts tableTimeouts{};
        Timeouts pictureTimeouts{};
        // Game seconds before the second and the third attempt of a file.
        std::array<float, 2> retryDelays{1.0f, 3.0f};
        // Whether the downloads directory joins the front of the search paths.
        bool addSearchPath = true;
        // The catalogue pictures the player has works in; null: the game's database.
        std::function<std::vector<int>()> workedPictures;
    };

    // The game's downloader, from the settings given at start-up.
    static zbDownloader* GetInstance();
    // Cancels what is in flight or queued; safe when none exists.
    static void DestroyInstance();
    // Without creating one.
    static zbDownloader* PeekInstance();
    // Start-up settings of the game's downloader, read when it is created.
    static void SetContentUrl(const std::string& url);
    static void SetEventSink(EventSink sink);

    // Creates the download directories and, unless asked not to, puts
    // writable + "download/" at the front of the search paths.
    explicit zbDownloader(Options options);
    ~zbDownloader();
    zbDownloader(const zbDownloader&) = delete;
    zbDownloader& operator=(const zbDownloader&) = delete;

    bool IsOffline() const { return baseUrl_.empty(); }
    const std::string& ContentUrl() const { return baseUrl_; }

    // Asks for "/ver1.json"; its handler asks for the newer tables. Once per
    // start: a second call while the check runs sends nothing.
    void CheckAndDownloadConfig();
    void DownLoadImages1Csv(int version);
    void DownLoadTypeCsv(int version);

    // Ask for a picture's preview image or data file unless that file is
    // already asked for (in flight, queued or waiting for a retry).
    void DownLoadImageSelf(int imageId);
    void DownLoadImageData(int imageId);
    void DownLoadImage(int imageId);

    // Called once both files of a picture can be opened by their relative
    // names. A node keeps its first callback.
    void AddImageDownloadOKCallback(te::Node* node, ImageCallback callback);
    // Called whenever a missing file of the picture has no automatic attempt
    // left. A node keeps its first callback.
    void AddImageDownloadFailedCallback(te::Node* node, ImageCallback callback);
    // Drops both callbacks of the node.
    void RemoveImageDownloadOKCallback(te::Node* node);
    void DoImageDownloadOKCallbacks(int imageId);
    void DoImageDownloadFailedCallbacks(int imageId);

    void AddRequestTag(const std::string& name, int imageId);
    bool IsRequestTagExist(const std::string& name) const;
    // Erases the tag and answers its id; 0 when absent.
    int RemoveRequestTag(const std::string& name);

    // Requests sent for the file so far that failed (never reset in a run).
    int FailureCount(const std::string& tag) const;
    // Requests sent and not completed that are running, and those waiting
    // for one of the four transfers.
    size_t InFlight() const;
    size_t Queued() const;
    // Nothing in flight, queued or waiting for a retry.
    bool Idle() const { return sent_ == 0 && retriesWaiting_ == 0; }

private:
    enum class Kind { Versions, TypeTable, PictureTable, Preview, Data };
    struct Job
    {
        Kind kind;
        int id = 0;      // picture id, or the table version asked for
        std::string tag; // request tag (pictures) or the stored name (tables)
    };
    struct Callbacks
    {
        ImageCallback ready, failed;
    };

    void AskPicture(download::PictureFile file, int imageId);
    void Send(const Job& job);
    // stored: the body passed its check and is in place (tables and pictures).
    void OnComplete(const Job& job, const te::HttpResponse& response, bool stored);
    void OnVersions(const te::HttpResponse& response);
    void OnTable(const Job& job, const te::HttpResponse& response, bool stored);
    void OnPicture(const Job& job, bool stored);
    void PostGivenUp(int imageId);
    void Event(const std::string& name, long code);
    GameConfig& Config() const;
    std::vector<download::WorkType> WorksTypes() const;
    te::Scheduler& Clock() const;

    // The tables' lengths and hashes the last version file announced.
    catalogue::TableVersions announced_;
    std::unordered_map<te::Node*, Callbacks> callbacks_;
    std::unordered_map<std::string, int> tags_;
    std::string thumbnailDir_;
    std::string dataDir_;
    std::unordered_map<std::string, int> failures_;

    Options options_;
    std::string baseUrl_;
    std::string writable_;
    std::unique_ptr<te::HttpClient> http_;
    // Sent to the client and not completed.
    size_t sent_ = 0;
    size_t retriesWaiting_ = 0;
    bool configChecked_ = false;
    // Shared with posted callbacks, which do nothing once the downloader is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    static zbDownloader* instance_;
};
