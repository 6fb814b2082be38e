// A downloader over a temporary writable directory, with its own catalogue and
// game clock, the bodies a content tree holds, and the loop that lets its
// completions and retries happen the way the frame loop would.
#pragma once

#include "content/GameConfig.h"
#include "download/zbDownloader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dltest {

// Bodies a server hands out: a good preview image and data file per id, and tables.
std::vector<uint8_t> PreviewPng(int id);
std::vector<uint8_t> PictureDataFile(int id);
std::vector<uint8_t> PictureTableFile(const std::vector<int>& ids);
std::vector<uint8_t> Text(const std::string& text);

// The packaged versions the rig's catalogue reads from its res/ver1.json.
constexpr int kPackagedImages1Ver = 3;
constexpr int kPackagedTypeVer = 3;

class DownloadRig
{
public:
    DownloadRig();
    ~DownloadRig();

    // Creates the catalogue (reading the versions stored so far) and the
    // downloader for url; tweak may change the options first.
    void Start(const std::string& url, const std::function<void(zbDownloader::Options&)>& tweak = {});
    void Stop();

    // Drains the main-thread queue and moves game time until done answers
    // true or `seconds` of real time pass. With nothing in flight game time
    // jumps ahead, so retries do not cost real seconds; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20);
    // Until the downloader is idle and every completion was delivered.
    bool Settle(double seconds = 20);

    const std::string& writable() const { return dir_.path(); }
    std::string Stored(const std::string& relative) const { return dir_.path() + relative; }
    // Game seconds so far; readable from a server thread.
    double gameTime() const { return gameTime_.load(); }

    zbDownloader& downloader() { return *downloader_; }
    GameConfig& config() { return *config_; }

    std::vector<std::string> events;
    std::vector<int> ready, failed;
    te::Node* gallery = nullptr;

private:
    testsupport::TempDir dir_;
    testsupport::TempDir res_;
    te::Scheduler clock_;
    std::atomic<double> gameTime_{0};
    std::unique_ptr<GameConfig> config_;
    std::unique_ptr<zbDownloader> downloader_;
    std::vector<std::string> oldSearchPaths_;
};

} // namespace dltest
