// Sections: instance and options · version file and tables · pictures · requests ·
// registries.
#include "download/zbDownloader.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "download/ArrivalStore.h"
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

// ---- instance and options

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
    Clock().unscheduleAllFor(this);
}

GameConfig& zbDownloader::Config() const
{
    return options_.config ? *options_.config : *GameConfig::GetInstance();
}

std::vector<download::WorkType> zbDownloader::WorksTypes() const
{
    std::vector<int> ids;
    if (options_.workedPictures) {
        ids = options_.workedPictures();
    } else {
        for (const Works_s& w : GameDB::GetInstance()->GetWorksList()) ids.push_back(w.imageId);
    }
    std::vector<download::WorkType> types;
    if (ids.empty()) return types;
    const catalogue::PicturesById pictures = Config().ReadTabledPictures();
    for (int id : ids) {
        auto it = pictures.find(id);
        if (it != pictures.end()) types.push_back({int(it->second.typeId), id});
    }
    return types;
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
    Send({Kind::Versions, 0, kVersionPath});
}

void zbDownloader::DownLoadImages1Csv(int version)
{
    if (!IsOffline()) Send({Kind::PictureTable, version, kPictureTable});
}

void zbDownloader::DownLoadTypeCsv(int version)
{
    if (!IsOffline()) Send({Kind::TypeTable, version, kTypeTable});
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

void zbDownloader::OnTable(const Job& job, const te::HttpResponse& response, bool stored)
{
    const bool pictures = job.kind == Kind::PictureTable;
    Event(pictures ? "net:images1" : "net:type", response.code);
    if (!stored) return;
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
    Send({file == PictureFile::Preview ? Kind::Preview : Kind::Data, imageId, tag});
}

void zbDownloader::PostGivenUp(int imageId)
{
    // Never inside the asking call: the asker may be half-way through building the tile.
    te::performInMainThread([this, alive = alive_, imageId] {
        if (*alive) DoImageDownloadFailedCallbacks(imageId);
    });
}

void zbDownloader::OnPicture(const Job& job, bool stored)
{
    const PictureFile file = job.kind == Kind::Preview ? PictureFile::Preview : PictureFile::Data;
    // The id comes from the tag the request was sent under, never from the answer.
    auto held = tags_.find(job.tag);
    const int id = held == tags_.end() ? 0 : held->second;
    if (stored) {
        // An earlier lookup of the name may have found another copy; the next one searches again.
        RemoveCachePath(download::RelativePictureName(file, id));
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
                Send(job);
            },
            this, options_.retryDelays[size_t(failures - 1)], "retry " + job.tag);
        return;
    }
    RemoveRequestTag(job.tag);
    DoImageDownloadFailedCallbacks(id);
}

// ---- requests

size_t zbDownloader::InFlight() const
{
    return sent_ - Queued();
}

size_t zbDownloader::Queued() const
{
    return http_->waiting();
}

// Every request goes to the HTTP client at once; its worker keeps four
// transfers running and starts the next as one ends, whatever the frame rate.
void zbDownloader::Send(const Job& job)
{
    te::HttpRequest request;
    const Timeouts* timeouts = &options_.pictureTimeouts;
    std::string stored;
    download::Body body = download::Body::Preview;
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
        stored = writable_ + job.tag;
        body = job.kind == Kind::PictureTable ? download::Body::PictureTable : download::Body::TypeTable;
        break;
    case Kind::Preview:
    case Kind::Data: {
        const PictureFile file = job.kind == Kind::Preview ? PictureFile::Preview : PictureFile::Data;
        request.url = baseUrl_ + download::PictureServerPath(file, job.id);
        request.maxBodyBytes = download::kMaxPictureFileBytes;
        download::StoredPicturePath(file, job.id, writable_, stored);
        body = file == PictureFile::Preview ? download::Body::Preview : download::Body::PictureData;
        break;
    }
    }
    // The catalogue decides what else is fetched: it waits ahead of the pictures.
    request.urgent = job.kind != Kind::Preview && job.kind != Kind::Data;
    request.tag = job.tag;
    request.connectTimeoutMs = timeouts->connectMs;
    request.stallTimeoutMs = timeouts->stallMs;
    request.totalTimeoutMs = timeouts->totalMs;
    // Written on the client's thread, read on the main thread after the
    // completion was queued, so the queue orders the two.
    auto done = std::make_shared<bool>(false);
    // What a table must be beyond readable, settled here on the main thread:
    // the length and hash the version file announced, and the types of the
    // player's works. A table cut at a row boundary reads well; only these tell.
    download::TableRules rules;
    if (job.kind == Kind::PictureTable) rules.announced = announced_.images1;
    if (job.kind == Kind::TypeTable) {
        rules.announced = announced_.type;
        rules.worksTypes = WorksTypes();
    }
    if (!stored.empty()) {
        request.onArrival = [body, stored, done, rules, tag = job.tag](te::HttpResponse& response) {
            *done = Answered(response) && download::FollowsRules(rules, response.body, tag) &&
                    download::CheckAndStore(body, response.body, stored);
            // Stored or refused, the bytes are of no more use to anyone.
            std::vector<uint8_t>().swap(response.body);
        };
    }
    request.onComplete = [this, job, done](const te::HttpResponse& response) {
        OnComplete(job, response, *done);
    };
    ++sent_;
    http_->send(std::move(request));
}

void zbDownloader::OnComplete(const Job& job, const te::HttpResponse& response, bool stored)
{
    --sent_;
    switch (job.kind) {
    case Kind::Versions:
        OnVersions(response);
        break;
    case Kind::PictureTable:
    case Kind::TypeTable:
        OnTable(job, response, stored);
        break;
    case Kind::Preview:
    case Kind::Data:
        OnPicture(job, stored);
        break;
    }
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
