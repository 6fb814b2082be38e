#include "BackupPicker.h"

#include "FileChooser.h"
#include "engine/platform/MainThreadQueue.h"

BackupPicker::BackupPicker(std::string file, bool chooser, std::function<void(const std::string&)> picked,
                           std::function<void()> noChooser)
    : file_(std::move(file)), chooser_(chooser), picked_(std::move(picked)), noChooser_(std::move(noChooser))
{
}

BackupPicker::~BackupPicker()
{
    Stop();
}

void BackupPicker::Stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) worker_.join();
}

std::vector<std::string> BackupPicker::ChooserCommand()
{
    return {"zenity", "--file-selection", "--title=Choose a Tintabel backup",
            "--file-filter=Backups | *.zip *.ZIP"};
}

void BackupPicker::Pick()
{
    if (!file_.empty()) {
        if (picked_) picked_(file_);
        return;
    }
    if (!chooser_ || !FileChooserAvailable()) {
        if (noChooser_) noChooser_();
        return;
    }
    // One chooser at a time: a tap while one is open is not another; the
    // frame loop goes on while the player chooses.
    if (choosing_.exchange(true)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] {
        const std::string chosen = RunFileChooser(ChooserCommand());
        choosing_ = false;
        // The answer may come after the picker is gone: it carries its own handler.
        if (!chosen.empty() && picked_)
            te::performInMainThread([picked = picked_, chosen] { picked(chosen); });
    });
}
