// Host-thread checks and conversion · the main-thread hand-over of frames and picks · copies for the dialogs.
#include "photo/PhotoCapture.h"

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "photo/ConfirmPhotoUI.h"
#include "photo/TakePhotoUI.h"
#include "photo/core/FrameConversion.h"
#include "photo/core/PhotoLoader.h"
#include "photo/core/SquareCrop.h"
#include "platform/MainThread.h"
#include "platform/zbAgent.h"

#include <algorithm>
#include <cstring>

PhotoCapture& PhotoCapture::Instance()
{
    // Never destroyed: a host thread may still be inside it while statics go.
    static PhotoCapture* capture = new PhotoCapture();
    return *capture;
}

int PhotoCapture::GridSize()
{
    zbAgent* agent = zbAgent::PeekInstance();
    return agent ? agent->photoGridSize.load() : 50;
}

void PhotoCapture::SetGridSize(int size)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->photoGridSize.store(size);
}

int PhotoCapture::Orientation()
{
    zbAgent* agent = zbAgent::PeekInstance();
    return agent ? agent->cameraOrientation.load() : 0;
}

bool PhotoCapture::FlipX()
{
    zbAgent* agent = zbAgent::PeekInstance();
    return agent && agent->cameraFlipX.load();
}

void PhotoCapture::SetPaused(bool paused)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->cameraPaused.store(paused);
}

void PhotoCapture::OnCameraStarting()
{
    camera_data_handled.store(1);
    badFrameLogged_.store(false);
}

void PhotoCapture::OnCameraFrame(const uint8_t* data, size_t size, int width, int height)
{
    if (camera_data_handled.load() == 0) return;
    const int64_t w = width, h = height;
    if (!data || w <= 0 || h <= 0 || (w & 1) || (h & 1) || w > kMaxFrameSide || h > kMaxFrameSide ||
        uint64_t(size) < uint64_t(w * h * 3 / 2)) {
        if (!badFrameLogged_.exchange(true))
            te::logLine("camera: dropping frames of %d x %d with %zu bytes (sides must be even, 2..%d, "
                        "and the frame w x h x 3/2 bytes)",
                        width, height, size, kMaxFrameSide);
        return;
    }
    const int n = photo::EvenGridSide(std::clamp(GridSize(), 20, kMaxGridSide));
    {
        std::lock_guard<std::mutex> lock(cameraBufferLock);
        const size_t pixels = size_t(w * h);
        if (!camera_origin_data.empty() && camera_buffer_capacity < pixels) {
            te::logLine(" ----------- OnCameraFrame reacoll ");
            camera_origin_data.clear();
            camera_clip_data.clear();
            camera_buffer_capacity = 0;
        }
        if (camera_origin_data.empty()) {
            camera_buffer_capacity = std::max<size_t>(pixels, size_t(kMaxGridSide) * kMaxGridSide);
            camera_origin_data.assign(camera_buffer_capacity * 4, 0);
            camera_clip_data.assign(camera_buffer_capacity * 4, 0);
        }
        camera_last_width = width;
        camera_last_height = height;
        camera_data_handled.store(0);
        nv21_to_rgba(width, height, data, camera_origin_data.data());
        get_image_square_data(camera_origin_data.data(), width, height, camera_clip_data.data(), n);
    }
    te::performInMainThread([this, n] { HandOverFrame(n); });
}

void PhotoCapture::HandOverFrame(int n)
{
    TINTABEL_ASSERT_MAIN_THREAD();
    // With the dialog gone the flag stays down: frames wait for the next start.
    if (!cameraDialog_) return;
    {
        std::lock_guard<std::mutex> lock(cameraBufferLock);
        cameraDialog_->OnCaptureCameraData(camera_clip_data.data(), n, n);
    }
    framesHandedOver_.fetch_add(1);
    camera_data_handled.store(1);
}

void PhotoCapture::OnPickPhoto(const uint8_t* data, size_t size, int width, int height)
{
    const int64_t w = width, h = height;
    if (!data || !photo::PhotoSizeAllowed(w, h) || uint64_t(size) < uint64_t(w * h * 4)) {
        te::logLine("album: ignoring a photo of %d x %d with %zu bytes", width, height, size);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(cameraBufferLock);
        pickPending_.assign(data, data + size_t(w * h * 4));
        pickPendingWidth_ = width;
        pickPendingHeight_ = height;
    }
    te::performInMainThread([this] { TakePickedPhoto(); });
}

void PhotoCapture::TakePickedPhoto()
{
    TINTABEL_ASSERT_MAIN_THREAD();
    const char* refusal = nullptr;
    if (!cameraDialog_)
        refusal = "the camera dialog is closed";
    else if (confirmDialog_ && confirmDialog_->IsFromCamera())
        refusal = "a camera photo is being confirmed";
    {
        std::lock_guard<std::mutex> lock(cameraBufferLock);
        // A second pick posted before this one ran has replaced it already.
        if (pickPending_.empty()) return;
        if (refusal) {
            std::vector<uint8_t>().swap(pickPending_);
        } else {
            pick_photo_origin_data.swap(pickPending_);
            photo_origin_width = pickPendingWidth_;
            photo_origin_height = pickPendingHeight_;
            std::vector<uint8_t>().swap(pickPending_);
        }
    }
    if (refusal) {
        te::logLine("album: a picked photo was dropped: %s", refusal);
        return;
    }
    // The second pick replaces the first in the confirmation already open.
    if (confirmDialog_)
        confirmDialog_->RessizePhoto();
    else
        cameraDialog_->OpenConfirmation(false);
}

std::vector<uint8_t> PhotoCapture::GetPhotoData(int size, bool fromCamera)
{
    const int n = photo::EvenGridSide(std::clamp(size, 1, kMaxGridSide));
    std::vector<uint8_t> square;
    std::lock_guard<std::mutex> lock(cameraBufferLock);
    const uint8_t* source = fromCamera ? camera_origin_data.data() : pick_photo_origin_data.data();
    const int w = fromCamera ? camera_last_width : photo_origin_width;
    const int h = fromCamera ? camera_last_height : photo_origin_height;
    if (w <= 0 || h <= 0 || (fromCamera ? camera_origin_data.empty() : pick_photo_origin_data.empty()))
        return square;
    square.assign(size_t(n) * n * 4, 0);
    get_image_square_data(source, w, h, square.data(), n);
    return square;
}

void PhotoCapture::CleanPhotoPicker()
{
    std::lock_guard<std::mutex> lock(cameraBufferLock);
    std::vector<uint8_t>().swap(pick_photo_origin_data);
    photo_origin_width = photo_origin_height = 0;
}

void PhotoCapture::ReleaseCameraBuffers()
{
    std::lock_guard<std::mutex> lock(cameraBufferLock);
    std::vector<uint8_t>().swap(camera_origin_data);
    std::vector<uint8_t>().swap(camera_clip_data);
    camera_buffer_capacity = 0;
    camera_last_width = camera_last_height = 0;
}

bool PhotoCapture::HasAlbumPhoto()
{
    std::lock_guard<std::mutex> lock(cameraBufferLock);
    return !pick_photo_origin_data.empty();
}

void PhotoCapture::SetCameraDialog(TakePhotoUI* dialog)
{
    cameraDialog_ = dialog;
}

void PhotoCapture::SetConfirmDialog(ConfirmPhotoUI* dialog)
{
    confirmDialog_ = dialog;
}
