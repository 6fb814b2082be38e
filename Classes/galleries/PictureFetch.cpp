// The one file of the galleries that names the content downloader.
#include "galleries/PictureFetch.h"

#if __has_include("download/zbDownloader.h")
#include "download/zbDownloader.h"

namespace {

class DownloaderFetch : public PictureFetch
{
public:
    void Listen(te::Node* owner, Callback ready, Callback failed) override
    {
        zbDownloader* d = zbDownloader::GetInstance();
        d->AddImageDownloadOKCallback(owner, std::move(ready));
        d->AddImageDownloadFailedCallback(owner, std::move(failed));
    }
    void Forget(te::Node* owner) override
    {
        zbDownloader::GetInstance()->RemoveImageDownloadOKCallback(owner);
    }
    void AskThumbnail(int imageId) override { zbDownloader::GetInstance()->DownLoadImageSelf(imageId); }
    void AskData(int imageId) override { zbDownloader::GetInstance()->DownLoadImageData(imageId); }
};

} // namespace

#else
// Without a downloader in the build the game is offline: every ask is given
// up, on a later frame, as the downloader answers when it has no server.
#include "engine/platform/MainThreadQueue.h"

#include <map>

namespace {

class DownloaderFetch : public PictureFetch
{
public:
    void Listen(te::Node* owner, Callback, Callback failed) override
    {
        failed_.emplace(owner, std::move(failed));
    }
    void Forget(te::Node* owner) override { failed_.erase(owner); }
    void AskThumbnail(int imageId) override { GiveUp(imageId); }
    void AskData(int imageId) override { GiveUp(imageId); }

private:
    void GiveUp(int imageId)
    {
        te::MainThreadQueue::instance().post([this, imageId] {
            // A copy: a callback may forget its owner.
            std::map<te::Node*, Callback> now = failed_;
            for (auto& [owner, fn] : now)
                if (failed_.count(owner) && fn) fn(imageId);
        });
    }
    std::map<te::Node*, Callback> failed_;
};

} // namespace
#endif

PictureFetch& PictureFetch::Downloader()
{
    static DownloaderFetch fetch;
    return fetch;
}
