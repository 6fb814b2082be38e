// The desktop's camera: a Linux video device through libv4l2, or a virtual
// camera playing an image file. Frames go to the game from a host thread
// through the entry a phone uses, bottom row first, at most 30 a second.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DesktopCamera
{
public:
    // source: "auto" (the first capture device, else none), "none", a device
    // path, or an image file. tell: a message for the player, on the main thread.
    DesktopCamera(std::string source, std::function<void(const std::string&)> tell);
    // Stops and joins.
    ~DesktopCamera();

    // Whether the source opens now.
    bool IsAvailable();
    void Start();
    // Returns once the frame thread has ended: no frame arrives after it.
    void Stop();
    // The next device; the virtual camera toggles its "front" camera.
    void Switch();
    bool Running() const { return running_.load(); }

    // The device paths that take video capture, in order.
    static std::vector<std::string> CaptureDevices();

    // The virtual camera's two frame sizes.
    static constexpr int kBackWidth = 1280, kBackHeight = 720;
    static constexpr int kFrontWidth = 640, kFrontHeight = 480;

private:
    enum class Kind { None, Device, Image };
    void resolve();
    // The virtual camera's frame for the current facing, decoded once.
    bool loadFrame(std::string& error);
    void runImage(std::vector<uint8_t> frame, int width, int height);
    void runDevice(std::string path);

    std::string source_;
    std::function<void(const std::string&)> tell_;
    Kind kind_ = Kind::None;
    std::vector<std::string> devices_;
    size_t device_ = 0;
    bool front_ = false;
    std::vector<uint8_t> frame_;
    int frameWidth_ = 0, frameHeight_ = 0;

    std::mutex threadMutex_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
};
