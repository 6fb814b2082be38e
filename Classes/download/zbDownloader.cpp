#include "download/zbDownloader.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "content/zbUtil.h"
#include "download/BodyChecks.h"
#include "download/ContentUrl.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "pack/PackFiles.h"

#include <utility>

using download::PictureFile;

namespace {

const char* const kVersionPath = "/ver1.json";
const char* const kPictureTable = "images_1_cnf.csv";
const char* const kTypeTable = "type_cnf.csv";

// Start-up settings of the game's downloader.
std::string g_contentUrl;
zbDownloader::EventSink g_events;

std::string WithSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

bool Answered(const te::HttpResponse& r)
{
    return r.code == 200 && r.succeeded && !r.body.empty();
}

} // namespace

zbDownloader* zbDownloader::instance_ = nullptr;

zbDownloader* zbDownloader::GetInstance()
{
    if (instance_ == nullptr) {
        Options options;
        options.contentUrl = g_contentUrl;
        options.writable = te::FileUtils::instance().writablePath();
        options.events = g_events;
        instance_ = new zbDownloader(std::move(options));
    }
    return instance_;
}

void zbDownloader::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

zbDownloader* zbDownloader::PeekInstance()
{
    return instance_;
}

void zbDownloader::SetContentUrl(const std::string& url)
{
    g_contentUrl = url;
}

void zbDownloader::SetEventSink(EventSink sink)
{
    g_events = std::move(sink);
}

zbDownloader::zbDownloader(Options options)
    : options_(std::move(options)), baseUrl_(download::NormaliseContentUrl(options_.contentUrl)),
      writable_(WithSeparator(options_.writable)), http_(std::make_unique<te::HttpClient>())
{
    te::FileUtils& files = te::FileUtils::instance();
    thumbnailDir_ = download::PictureFileDir(PictureFile::Preview, writable_);
    dataDir_ = download::PictureFileDir(PictureFile::Data, writable_);
    files.createDirectory(thumbnailDir_);
    files.createDirectory(dataDir_);
    if (options_.addSearchPath) files.addSearchPath(download::DownloadDir(writable_), true);
}

zbDownloader::~zbDownloader()
{
    *alive_ = false;
    // Destroying the client cancels its transfers; their completions are dropped.
    http_.reset();
    configQueue_.clear();
    pictureQueue_.clear();
    Clock().unscheduleAllFor(this);
}

GameConfig& zbDownloader::Config() const
{
    return options_.config ? *options_.config : *GameConfig::GetInstance();
}

std::vector<int> zbDownloader::WorkedPictures() const
{
    if (options_.workedPictures) return options_.workedPictures();
    std::vector<int> ids;
    for (const Works_s& w : GameDB::GetInstance()->GetWorksList()) ids.push_back(w.imageId);
    return ids;
}

te::Scheduler& zbDownloader::Clock() const
{
    return options_.scheduler ? *options_.scheduler : *te::Director::instance().getScheduler();
}

void zbDownloader::Event(const std::string& name, long code)
{
    if (options_.events) options_.events(name + ":" + std::to_string(code));
}

// ---- version file and tables

void zbDownloader::CheckAndDownloadConfig()
{
    if (IsOffline() || configChecked_) return;
    configChecked_ = true;
    Enqueue({Kind::Versions, 0, kVersionPath});
}

void zbDownloader::DownLoadImages1Csv(int version)
{
    if (!IsOffline()) Enqueue({Kind::PictureTable, version, kPictureTable});
}

void zbDownloader::DownLoadTypeCsv(int version)
{
    if (!IsOffline()) Enqueue({Kind::TypeTable, version, kTypeTable});
}

void zbDownloader::OnVersions(const te::HttpResponse& response)
{
    Event("net:ver1", response.code);
    if (!Answered(response)) return;
    catalogue::TableVersions server;
    if (!download::ReadServerVersions(response.body.data(), response.body.size(), server)) return;
    announced_ = server;
    const GameConfig& config = Config();
    // Only a table newer than both the packaged and the stored one is worth fetching.
    if (server.images1Ver > config.images1Ver && server.images1Ver > config.netImages1Ver)
        DownLoadImages1Csv(server.images1Ver);
    if (server.typeVer > config.typeVer && server.typeVer > config.netTypeVer)
        DownLoadTypeCsv(server.typeVer);
}

void zbDownloader::OnTable(const Job& job, const te::HttpResponse& response)
{
    const bool pictures = job.kind == Kind::PictureTable;
    Event(pictures ? "net:images1" : "net:type", response.code);
    if (!Answered(response)) return;
    const std::vector<uint8_t>& body = response.body;
    if (!(pictures ? download::CheckPictureTable(body.data(), body.size())
                   : download::CheckTypeTable(body.data(), body.size())))
        return;
    // A table cut at a row boundary reads well; only the version file's length and hash tell it.
    if (!download::CheckAnnounced(pictures ? announced_.images1 : announced_.type, body.data(), body.size(),
                                  job.tag))
        return;
    if (!pictures && !download::KeepsWorkedTypes(body.data(), body.size(), Config().ReadTabledPictures(),
                                                 WorkedPictures()))
        return;
    const std::string path = writable_ + job.tag;
    if (!zbUtil::WriteFile(path.c_str(), body.data(), int(body.size()))) {
        te::logLine("download: could not store %s", path.c_str());
        return;
    }
    RemoveCachePath(job.tag);
    // The version is recorded only once the table it names is in place.
    GameConfig& config = Config();
    (pictures ? config.netImages1Ver : config.netTypeVer) = job.id;
    if (!config.SaveNetConfigVerInfo())
        te::logLine("download: could not record the version of %s", job.tag.c_str());
}

// ---- pictures

void zbDownloader::DownLoadImageSelf(int imageId)
{
    AskPicture(PictureFile::Preview, imageId);
}

void zbDownloader::DownLoadImageData(int imageId)
{
    AskPicture(PictureFile::Data, imageId);
}

void zbDownloader::DownLoadImage(int imageId)
{
    DownLoadImageSelf(imageId);
    DownLoadImageData(imageId);
}

void zbDownloader::AskPicture(PictureFile file, int imageId)
{
    std::string path;
    if (IsOffline() || !download::StoredPicturePath(file, imageId, writable_, path)) {
        PostGivenUp(imageId);
        return;
    }
    const std::string tag = download::PictureTag(file, imageId);
    if (IsRequestTagExist(tag)) return;
    AddRequestTag(tag, imageId);
    Enqueue({file == PictureFile::Preview ? Kind::Preview : Kind::Data, imageId, tag});
}

void zbDownloader::PostGivenUp(int imageId)
{
    // Never inside the asking call: the asker may be half-way through building the tile.
    te::performInMainThread([this, alive = alive_, imageId] {
        if (*alive) DoImageDownloadFailedCallbacks(imageId);
    });
}

bool zbDownloader::StorePicture(PictureFile file, int id, const te::HttpResponse& response)
{
    if (!Answered(response)) return false;
    const std::vector<uint8_t>& body = response.body;
    if (!(file == PictureFile::Preview ? download::CheckPreviewImage(body.data(), body.size())
                                       : download::CheckPictureData(body.data(), body.size())))
        return false;
    std::string path;
    if (!download::StoredPicturePath(file, id, writable_, path)) return false;
    if (!zbUtil::WriteFile(path.c_str(), body.data(), int(body.size()))) {
        te::logLine("download: could not store %s", path.c_str());
        return false;
    }
    // An earlier lookup of the name may have found another copy; the next one searches again.
    RemoveCachePath(download::RelativePictureName(file, id));
    return true;
}

void zbDownloader::OnPicture(const Job& job, const te::HttpResponse& response)
{
    const PictureFile file = job.kind == Kind::Preview ? PictureFile::Preview : PictureFile::Data;
    // The id comes from the tag the request was sent under, never from the answer.
    auto held = tags_.find(job.tag);
    const int id = held == tags_.end() ? 0 : held->second;
    if (StorePicture(file, id, response)) {
        RemoveRequestTag(job.tag);
        // By relative name, as the galleries look: the other file may be in the pack.
        const PictureFile other = download::OtherFile(file);
        if (!IsRequestTagExist(download::PictureTag(other, id)) &&
            te::FileUtils::instance().isFileExist(download::RelativePictureName(other, id)))
            DoImageDownloadOKCallbacks(id);
        return;
    }
    const int failures = ++failures_[job.tag];
    if (failures <= int(options_.retryDelays.size())) {
        // The tag stays held while the retry waits, so a new ask sends nothing.
        ++retriesWaiting_;
        Clock().scheduleOnce(
            [this, job](float) {
                --retriesWaiting_;
                Enqueue(job);
            },
            this, options_.retryDelays[size_t(failures - 1)], "retry " + job.tag);
        return;
    }
    RemoveRequestTag(job.tag);
    DoImageDownloadFailedCallbacks(id);
}

// ---- queue

void zbDownloader::Enqueue(Job job)
{
    (job.kind == Kind::Preview || job.kind == Kind::Data ? pictureQueue_ : configQueue_)
        .push_back(std::move(job));
    Pump();
}

void zbDownloader::Pump()
{
    while (inFlight_ < size_t(te::HttpClient::kMaxParallel)) {
        std::deque<Job>& queue = configQueue_.empty() ? pictureQueue_ : configQueue_;
        if (queue.empty()) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        Send(job);
    }
}

void zbDownloader::Send(const Job& job)
{
    te::HttpRequest request;
    const Timeouts* timeouts = &options_.pictureTimeouts;
    switch (job.kind) {
    case Kind::Versions:
        request.url = baseUrl_ + kVersionPath;
        request.maxBodyBytes = download::kMaxVersionFileBytes;
        timeouts = &options_.versionTimeouts;
        break;
    case Kind::PictureTable:
    case Kind::TypeTable:
        request.url = baseUrl_ + "/" + job.tag;
        request.maxBodyBytes = download::kMaxTableBytes;
        timeouts = &options_.tableTimeouts;
        break;
    case Kind::Preview:
    case Kind::Data:
        request.url =
            baseUrl_ + download::PictureServerPath(
                           job.kind == Kind::Preview ? PictureFile::Preview : PictureFile::Data, job.id);
        request.maxBodyBytes = download::kMaxPictureFileBytes;
        break;
    }
    request.tag = job.tag;
    request.connectTimeoutMs = timeouts->connectMs;
    request.stallTimeoutMs = timeouts->stallMs;
    request.totalTimeoutMs = timeouts->totalMs;
    request.onComplete = [this, job](const te::HttpResponse& response) { OnComplete(job, response); };
    ++inFlight_;
    http_->send(std::move(request));
}

void zbDownloader::OnComplete(const Job& job, const te::HttpResponse& response)
{
    --inFlight_;
    // A callback may end the downloader; nothing of it is touched after that.
    const std::shared_ptr<bool> alive = alive_;
    switch (job.kind) {
    case Kind::Versions:
        OnVersions(response);
        break;
    case Kind::PictureTable:
    case Kind::TypeTable:
        OnTable(job, response);
        break;
    case Kind::Preview:
    case Kind::Data:
        OnPicture(job, response);
        break;
    }
    if (*alive) Pump();
}

// ---- registries

void zbDownloader::AddImageDownloadOKCallback(te::Node* node, ImageCallback callback)
{
    Callbacks& entry = callbacks_[node];
    if (!entry.ready) entry.ready = std::move(callback);
}

void zbDownloader::AddImageDownloadFailedCallback(te::Node* node, ImageCallback callback)
{
    Callbacks& entry = callbacks_[node];
    if (!entry.failed) entry.failed = std::move(callback);
}

void zbDownloader::RemoveImageDownloadOKCallback(te::Node* node)
{
    callbacks_.erase(node);
}

namespace {

// Over a copy, so a callback may register or remove any node; a node removed
// by an earlier callback is not called, and nothing is once the downloader
// itself is gone.
template <typename Registry, typename Pick>
void CallEach(const Registry& live, const std::shared_ptr<bool>& alive, Pick pick, int imageId)
{
    const Registry copy = live;
    for (const auto& entry : copy) {
        if (!*alive) return;
        const auto& callback = pick(entry.second);
        if (callback && live.count(entry.first) != 0) callback(imageId);
    }
}

} // namespace

void zbDownloader::DoImageDownloadOKCallbacks(int imageId)
{
    CallEach(
        callbacks_, alive_, [](const Callbacks& c) -> const ImageCallback& { return c.ready; }, imageId);
}

void zbDownloader::DoImageDownloadFailedCallbacks(int imageId)
{
    CallEach(
        callbacks_, alive_, [](const Callbacks& c) -> const ImageCallback& { return c.failed; }, imageId);
}

void zbDownloader::AddRequestTag(const std::string& name, int imageId)
{
    tags_.emplace(name, imageId);
}

bool zbDownloader::IsRequestTagExist(const std::string& name) const
{
    return tags_.count(name) != 0;
}

int zbDownloader::RemoveRequestTag(const std::string& name)
{
    auto it = tags_.find(name);
    if (it == tags_.end()) return 0;
    const int id = it->second;
    tags_.erase(it);
    return id;
}

int zbDownloader::FailureCount(const std::string& tag) const
{
    auto it = failures_.find(tag);
    return it == failures_.end() ? 0 : it->second;
}
