// The settings' restore row on the desktop: the backup named in the settings,
// else one chosen through the file chooser, else the player is told to drop
// the backup on the window (SDL has no file dialog of its own). The picked
// file goes where a dropped backup goes, on the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BackupPicker
{
public:
    // file: the backup every pick answers with ("" to ask). chooser: whether
    // a file chooser may be shown (not in a headless run). picked: the
    // backup's path, on the main thread. noChooser: nothing can ask, so the
    // player is to drop one.
    BackupPicker(std::string file, bool chooser, std::function<void(const std::string&)> picked,
                 std::function<void()> noChooser);
    // Joins the thread.
    ~BackupPicker();

    void Pick();
    // Returns once no chooser is open.
    void Stop();

    // The chooser's argument vector (run without a shell).
    static std::vector<std::string> ChooserCommand();

private:
    std::string file_;
    bool chooser_;
    std::function<void(const std::string&)> picked_;
    std::function<void()> noChooser_;
    std::atomic<bool> choosing_{false};
    std::mutex mutex_;
    std::thread worker_;
};
