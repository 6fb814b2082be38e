// The desktop's photo album: a file named in the settings, else one chosen
// through zenity, else one dropped on the window. Decoding runs on a host
// thread; the photo reaches the game through the entry a phone uses.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DesktopAlbum
{
public:
    // file: the photo every pick answers with ("" to ask). tell: a message
    // for the player, on the main thread.
    DesktopAlbum(std::string file, std::function<void(const std::string&)> tell);
    // Joins the thread.
    ~DesktopAlbum();

    // The game's album button.
    void Pick();
    // A file dropped on the window: delivered as a pick.
    void Deliver(const std::string& path);
    // Returns once no pick is being decoded or chosen.
    void Stop();

    // The chooser's argument vector (run without a shell).
    static std::vector<std::string> ChooserCommand();

private:
    void startWork(std::function<void()> work);
    void load(const std::string& path);

    std::string file_;
    std::function<void(const std::string&)> tell_;
    std::mutex mutex_;
    std::thread worker_;
};
