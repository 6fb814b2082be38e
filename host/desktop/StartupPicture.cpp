#include "StartupPicture.h"

#include "board/DrawPanel.h"
#include "content/GameConfig.h"
#include "download/DownloadPaths.h"
#include "download/zbDownloader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "shell/Game.h"
#include "shell/StartLogo.h"

#include <cstdio>

namespace {

// Both files by the names the board and the galleries open them by (the pack, then the downloads).
bool PictureFilesHere(int id)
{
    te::FileUtils& files = te::FileUtils::instance();
    return files.isFileExist(download::RelativePictureName(download::PictureFile::Data, id)) &&
           files.isFileExist(download::RelativePictureName(download::PictureFile::Preview, id));
}

} // namespace

StartupPicture::~StartupPicture()
{
    StopListening();
}

void StartupPicture::install()
{
    if (!imageId_) return;
    StartLogo::SetOnGameShown([this](Game* game) { Open(game); });
}

void StartupPicture::Open(Game* game)
{
    const int id = *imageId_;
    if (GameConfig::GetInstance()->GetImageType(id) < 0) return Fail("is not in the catalogue");
    if (!PictureFilesHere(id)) return Fetch(game);
    game->ShowDrawPanel(id, false);
    DrawPanel* board = game->GetDrawPanel();
    if (!board || !board->IsLoaded()) Fail("has a picture file here that does not open");
}

void StartupPicture::Fetch(Game* game)
{
    const int id = *imageId_;
    zbDownloader* downloader = zbDownloader::GetInstance();
    if (!downloader || downloader->IsOffline())
        return Fail("is not here, and there is no content server to fetch it from (--content-url)");
    // The downloader's callbacks are keyed by a node; this one only listens.
    listener_ = te::Node::create();
    listener_->retain();
    downloader->AddImageDownloadOKCallback(listener_, [this, game, id](int ready) {
        if (ready != id) return;
        StopListening();
        // A player in a window may have opened something else meanwhile.
        if (game->GetDrawPanel()) return;
        Open(game);
    });
    downloader->AddImageDownloadFailedCallback(listener_, [this, id, downloader](int given) {
        if (given != id) return;
        const std::string url = downloader->ContentUrl();
        StopListening();
        Fail("could not be fetched from " + url);
    });
    downloader->DownLoadImage(id);
}

bool StartupPicture::Finish()
{
    if (listener_ && headless_) {
        std::fprintf(stderr, "tintabel: picture %d was still being fetched when the run ended\n", *imageId_);
        failed_ = true;
    }
    StopListening();
    return failed_;
}

void StartupPicture::StopListening()
{
    if (!listener_) return;
    if (zbDownloader* downloader = zbDownloader::PeekInstance())
        downloader->RemoveImageDownloadOKCallback(listener_);
    listener_->release();
    listener_ = nullptr;
}

void StartupPicture::Fail(const std::string& problem)
{
    // A window stays on the home gallery.
    std::fprintf(stderr, "tintabel: picture %d %s\n", *imageId_, problem.c_str());
    if (headless_) {
        failed_ = true;
        te::Director::instance().end();
    }
}
