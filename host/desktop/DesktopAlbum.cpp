#include "DesktopAlbum.h"

#include "FileChooser.h"
#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "engine/platform/MainThreadQueue.h"
#include "photo/core/PhotoLoader.h"
#include "platform/HostEntryPoints.h"

#include <cstdio>

namespace {

// "This image cannot be used: {why}"
constexpr int kImageRefusedTextId = 853;

} // namespace

DesktopAlbum::DesktopAlbum(std::string file, std::function<void(const std::string&)> tell)
    : file_(std::move(file)), tell_(std::move(tell))
{
}

DesktopAlbum::~DesktopAlbum()
{
    Stop();
}

void DesktopAlbum::Stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

void DesktopAlbum::startWork(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // One pick at a time: the one before has finished choosing and decoding.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread(std::move(work));
}

std::vector<std::string> DesktopAlbum::ChooserCommand()
{
    return {"zenity", "--file-selection", "--title=Choose a photo",
            "--file-filter=Photos | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
}

void DesktopAlbum::Pick()
{
    if (!file_.empty()) {
        startWork([this, path = file_] { load(path); });
    } else if (FileChooserAvailable()) {
        startWork([this] {
            const std::string chosen = RunFileChooser(ChooserCommand());
            if (!chosen.empty()) load(chosen);
        });
    } else if (tell_) {
        tell_("Drop a photo (PNG or JPEG) on the window to use it.");
    }
}

void DesktopAlbum::Deliver(const std::string& path)
{
    startWork([this, path] { load(path); });
}

void DesktopAlbum::load(const std::string& path)
{
    photo::PhotoImage image;
    std::string error;
    if (!photo::LoadPhotoFile(path, image, &error)) {
        std::fprintf(stderr, "tintabel: %s\n", error.c_str());
        // In the game, in the player's language, like every message of the game.
        te::performInMainThread([error] {
            std::string text = GameConfig::GetInstance()->GetText(kImageRefusedTextId);
            const size_t at = text.find("{why}");
            if (at != std::string::npos) text.replace(at, 5, error);
            zbUtil::MessageBox(text);
        });
        return;
    }
    HostEntry::OnPickPhoto(image.rgba.data(), image.rgba.size(), image.width, image.height);
}
