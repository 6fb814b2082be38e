#include "DownloadRig.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Image.h"
#include "picture/PictureFile.h"
#include "support/SmallPicture.h"
#include "tests/content/ConfigFixture.h"

#include <chrono>
#include <thread>

using namespace testsupport;

namespace dltest {

std::vector<uint8_t> PreviewPng(int id)
{
    // The id in the pixels, so two pictures' previews differ.
    te::Image image;
    image.width = 3;
    image.height = 2;
    image.rgba.assign(size_t(3 * 2 * 4), 255);
    image.rgba[0] = uint8_t(id);
    image.rgba[1] = uint8_t(id >> 8);
    std::vector<uint8_t> png;
    te::encodePng(image, false, png);
    return png;
}

std::vector<uint8_t> PictureDataFile(int id)
{
    picfile::PictureData picture = SmallPicture();
    picture.palette[0] = uint32_t(id) & 0xFFFFFF;
    return picfile::EncodePicture(picture, picfile::Envelope::Catalogue);
}

std::vector<uint8_t> PictureTableFile(const std::vector<int>& ids)
{
    std::vector<configtest::Rec> recs;
    for (int id : ids) recs.push_back({1, id, 0});
    return configtest::PictureTable(recs);
}

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

DownloadRig::DownloadRig()
{
    WriteBytes(res_ / "res/ver1.json", Text(R"({"images_ver": 1, "images1_ver": 3, "type_ver": 3})"));
    WriteBytes(res_ / "res/type_cnf.csv", Text("1,200,Packaged\n"));
    WriteBytes(res_ / "res/images_1_cnf.csv", PictureTableFile({101, 102}));
    oldSearchPaths_ = te::FileUtils::instance().searchPaths();
    te::FileUtils::instance().setSearchPaths({res_.path()});
    // Only its address matters: the registry's key.
    gallery = new te::Node();
}

DownloadRig::~DownloadRig()
{
    Stop();
    gallery->release();
    te::MainThreadQueue::instance().clear();
    te::FileUtils::instance().setSearchPaths(oldSearchPaths_);
}

void DownloadRig::Start(const std::string& url, const std::function<void(zbDownloader::Options&)>& tweak)
{
    Stop();
    config_ = std::make_unique<GameConfig>(dir_.path(), 0);
    zbDownloader::Options options;
    options.contentUrl = url;
    options.writable = dir_.path();
    options.config = config_.get();
    options.scheduler = &clock_;
    options.events = [this](const std::string& event) { events.push_back(event); };
    // No works unless a test gives some: the game's database is not this rig's.
    options.workedPictures = [] { return std::vector<int>(); };
    if (tweak) tweak(options);
    downloader_ = std::make_unique<zbDownloader>(std::move(options));
    downloader_->AddImageDownloadOKCallback(gallery, [this](int id) { ready.push_back(id); });
    downloader_->AddImageDownloadFailedCallback(gallery, [this](int id) { failed.push_back(id); });
}

void DownloadRig::Stop()
{
    downloader_.reset();
    config_.reset();
}

bool DownloadRig::RunUntil(const std::function<bool()>& done, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < giveUp) {
        te::MainThreadQueue::instance().drain();
        if (done()) return true;
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (downloader_ && downloader_->InFlight() == 0 && te::MainThreadQueue::instance().pending() == 0)
            dt = 0.25f;
        // The time goes forward before the clock fires anything, so a request a
        // timer sends is stamped by the server at no less than the time it was sent.
        gameTime_.store(gameTime_.load() + dt);
        clock_.update(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

bool DownloadRig::Settle(double seconds)
{
    return RunUntil(
        [this] {
            return (!downloader_ || downloader_->Idle()) && te::MainThreadQueue::instance().pending() == 0;
        },
        seconds);
}

} // namespace dltest
