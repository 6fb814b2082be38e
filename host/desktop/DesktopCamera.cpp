// Choosing the source · the virtual camera's thread · the video device's thread.
#include "DesktopCamera.h"

#include "engine/backend/Backend.h"
#include "engine/platform/MainThreadQueue.h"
#include "photo/core/PhotoLoader.h"
#include "platform/CameraFrame.h"
#include "platform/HostEntryPoints.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

namespace {

int xioctl(int fd, unsigned long request, void* arg)
{
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

bool isCaptureDevice(const std::string& path)
{
    int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return false;
    v4l2_capability cap{};
    bool ok = xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    if (ok) {
        const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        ok = (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_READWRITE);
    }
    v4l2_close(fd);
    return ok;
}

bool isDevicePath(const std::string& source)
{
    return source.rfind("/dev/", 0) == 0;
}

} // namespace

DesktopCamera::DesktopCamera(std::string source, std::function<void(const std::string&)> tell)
    : source_(std::move(source)), tell_(std::move(tell))
{
    // Headless, the virtual clock waits for real time while frames flow.
    te::setRealTimeWorkQuery([this] { return running_.load(); });
}

DesktopCamera::~DesktopCamera()
{
    Stop();
    te::setRealTimeWorkQuery(nullptr);
}

std::vector<std::string> DesktopCamera::CaptureDevices()
{
    std::vector<std::string> found;
    for (int i = 0; i < 64; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && isCaptureDevice(path)) found.push_back(path);
    }
    return found;
}

void DesktopCamera::resolve()
{
    devices_.clear();
    if (source_ == "none") {
        kind_ = Kind::None;
    } else if (source_ == "auto") {
        devices_ = CaptureDevices();
        kind_ = devices_.empty() ? Kind::None : Kind::Device;
    } else if (isDevicePath(source_)) {
        devices_ = {source_};
        for (const std::string& other : CaptureDevices())
            if (other != source_) devices_.push_back(other);
        kind_ = Kind::Device;
    } else {
        kind_ = Kind::Image;
    }
    if (device_ >= devices_.size()) device_ = 0;
}

bool DesktopCamera::IsAvailable()
{
    resolve();
    switch (kind_) {
    case Kind::None:
        return false;
    case Kind::Device:
        return isCaptureDevice(devices_[device_]);
    case Kind::Image: {
        // A file that does not decode is no camera: the game says so.
        std::string error;
        if (loadFrame(error)) return true;
        std::fprintf(stderr, "tintabel: the camera image cannot be used: %s\n", error.c_str());
        return false;
    }
    }
    return false;
}

bool DesktopCamera::loadFrame(std::string& error)
{
    const int w = front_ ? kFrontWidth : kBackWidth, h = front_ ? kFrontHeight : kBackHeight;
    if (!frame_.empty() && frameWidth_ == w && frameHeight_ == h) return true;
    photo::PhotoImage image;
    if (!photo::LoadPhotoFile(source_, image, &error)) return false;
    frame_ = EncodeVirtualFrame(image.rgba.data(), image.width, image.height, w, h);
    frameWidth_ = w;
    frameHeight_ = h;
    return !frame_.empty();
}

void DesktopCamera::Start()
{
    Stop();
    resolve();
    std::lock_guard<std::mutex> lock(threadMutex_);
    if (kind_ == Kind::Image) {
        std::string error;
        if (!loadFrame(error)) {
            std::fprintf(stderr, "tintabel: the camera image cannot be used: %s\n", error.c_str());
            return;
        }
        // A front camera shows the player mirrored, as a phone's does.
        HostEntry::SetCameraFlipX(front_ ? 1 : 0);
        HostEntry::SetCameraOrientation(0);
        stop_.store(false);
        running_.store(true);
        thread_ = std::thread([this, frame = frame_, w = frameWidth_, h = frameHeight_]() mutable {
            runImage(std::move(frame), w, h);
        });
    } else if (kind_ == Kind::Device) {
        // Webcams face the player.
        HostEntry::SetCameraFlipX(1);
        HostEntry::SetCameraOrientation(0);
        stop_.store(false);
        running_.store(true);
        thread_ = std::thread([this, path = devices_[device_]] { runDevice(path); });
    }
}

void DesktopCamera::Stop()
{
    std::lock_guard<std::mutex> lock(threadMutex_);
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    running_.store(false);
}

void DesktopCamera::Switch()
{
    const bool wasRunning = running_.load();
    resolve();
    if (kind_ == Kind::Image)
        front_ = !front_;
    else if (kind_ == Kind::Device && !devices_.empty())
        device_ = (device_ + 1) % devices_.size();
    else
        return;
    if (wasRunning) Start();
}

void DesktopCamera::runImage(std::vector<uint8_t> frame, int width, int height)
{
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1000000 / 30);
    auto next = clock::now();
    while (!stop_.load()) {
        HostEntry::OnCameraPreviewFrame(frame.data(), frame.size(), width, height);
        next += period;
        // Sleeps in short steps so a stop is answered at once.
        while (!stop_.load() && clock::now() < next)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    running_.store(false);
}

void DesktopCamera::runDevice(std::string path)
{
    auto fail = [&](const std::string& why) {
        const std::string message = "camera " + path + ": " + why;
        std::fprintf(stderr, "tintabel: %s\n", message.c_str());
        if (tell_) te::performInMainThread([tell = tell_, message] { tell(message); });
        running_.store(false);
    };
    int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = 1280;
    format.fmt.pix.height = 720;
    // libv4l2 turns whatever the device gives into this.
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (xioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUV420) {
        v4l2_close(fd);
        return fail("it cannot deliver YUV 4:2:0");
    }
    const int w = int(format.fmt.pix.width) & ~1, h = int(format.fmt.pix.height) & ~1;
    const size_t i420Bytes = size_t(format.fmt.pix.width) * format.fmt.pix.height * 3 / 2;
    std::vector<uint8_t> i420(std::max<size_t>(format.fmt.pix.sizeimage, i420Bytes));
    std::vector<uint8_t> nv21(size_t(w) * h * 3 / 2);
    while (!stop_.load()) {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval timeout{0, 100000};
        const int ready = select(fd + 1, &fds, nullptr, nullptr, &timeout);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t got = v4l2_read(fd, i420.data(), i420.size());
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            break;
        }
        if (size_t(got) < i420Bytes || w != int(format.fmt.pix.width) || h != int(format.fmt.pix.height))
            continue;
        RepackI420AsNv21(i420.data(), w, h, nv21.data());
        HostEntry::OnCameraPreviewFrame(nv21.data(), nv21.size(), w, h);
    }
    v4l2_close(fd);
    running_.store(false);
}
