// The one file of the galleries that names the content downloader.
#include "galleries/PictureFetch.h"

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
        // At application end the downloader may be gone before the last panel.
        if (zbDownloader* d = zbDownloader::PeekInstance()) d->RemoveImageDownloadOKCallback(owner);
    }
    void AskThumbnail(int imageId) override { zbDownloader::GetInstance()->DownLoadImageSelf(imageId); }
    void AskData(int imageId) override { zbDownloader::GetInstance()->DownLoadImageData(imageId); }
};

} // namespace

PictureFetch& PictureFetch::Downloader()
{
    static DownloaderFetch fetch;
    return fetch;
}
