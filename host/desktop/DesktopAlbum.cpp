#include "DesktopAlbum.h"

#include "content/GameConfig.h"
#include "content/zbUtil.h"
#include "engine/platform/MainThreadQueue.h"
#include "photo/core/PhotoLoader.h"
#include "platform/HostEntryPoints.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// "This image cannot be used: {why}"
constexpr int kImageRefusedTextId = 853;

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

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

std::string DesktopAlbum::RunChooser(const std::vector<std::string>& args)
{
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string chosen;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) chosen.append(buffer, size_t(got));
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) chosen.clear();
    }
    ::close(out[0]);
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    return chosen;
}

void DesktopAlbum::Pick()
{
    if (!file_.empty()) {
        startWork([this, path = file_] { load(path); });
    } else if (onPath("zenity") && std::getenv("DISPLAY")) {
        startWork([this] {
            const std::string chosen = RunChooser(ChooserCommand());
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
