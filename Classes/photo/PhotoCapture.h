// The agent's camera code: the state behind the host's camera frames and
// album photos, from the host's threads to the camera and confirmation
// dialogs on the main thread.
//
// One frame is in flight at most: a frame is converted and cropped on the
// host's thread, then waits for the main thread, and frames arriving
// meanwhile are dropped. `cameraBufferLock` guards every buffer here, the
// camera's and the album's, so a frame or a pick arriving while a dialog
// closes never meets a freed buffer. Main-thread readers take copies.
#pragma once

#include "content/CameraSink.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class TakePhotoUI;
class ConfirmPhotoUI;

class PhotoCapture : public CameraSink
{
public:
    // Lives to the end of the process, so a host thread never outlives it.
    static PhotoCapture& Instance();

    // ---- host threads
    // Dropped unless positive even sides of at most kMaxFrameSide and
    // w × h × 3/2 bytes (one log line per camera start).
    void OnCameraFrame(const uint8_t* data, size_t size, int width, int height) override;
    // Ignored unless 1..the loader's limits and w × h × 4 bytes.
    void OnPickPhoto(const uint8_t* data, size_t size, int width, int height) override;
    void OnCameraStarting() override;

    // ---- main thread
    // The n × n square (n = size made even) of the last frame or the album
    // photo, copied under the lock; empty when none is held.
    std::vector<uint8_t> GetPhotoData(int size, bool fromCamera);
    void CleanPhotoPicker();
    // The camera's buffers, once the camera dialog has closed (a new visit
    // waits for a new frame anyway).
    void ReleaseCameraBuffers();
    bool HasAlbumPhoto();

    // The dialogs say when they are on the scene (null: gone). Frames reach
    // only the open camera dialog; picks are taken only while it is open.
    void SetCameraDialog(TakePhotoUI* dialog);
    TakePhotoUI* GetCameraDialog() const { return cameraDialog_; }
    void SetConfirmDialog(ConfirmPhotoUI* dialog);
    ConfirmPhotoUI* GetConfirmDialog() const { return confirmDialog_; }

    // The agent's shared camera settings (defaults when no agent exists).
    static int GridSize();
    static void SetGridSize(int size);
    static int Orientation();
    static bool FlipX();
    static void SetPaused(bool paused);

    static constexpr int kMaxFrameSide = 4096;
    // The largest square any dialog asks for.
    static constexpr int kMaxGridSide = 80;

    // For tests: frames accepted by the hand-over so far.
    uint64_t FramesHandedOver() const { return framesHandedOver_.load(); }

private:
    PhotoCapture() = default;
    void HandOverFrame(int n);
    void TakePickedPhoto();

    std::mutex cameraBufferLock;
    std::vector<uint8_t> camera_origin_data;
    std::vector<uint8_t> camera_clip_data;
    int camera_last_width = 0, camera_last_height = 0;
    size_t camera_buffer_capacity = 0; // pixels
    std::atomic<uint8_t> camera_data_handled{1};
    std::atomic<bool> badFrameLogged_{false};

    std::vector<uint8_t> pick_photo_origin_data;
    int photo_origin_width = 0, photo_origin_height = 0;
    // A pick waiting for the main thread to take or free it.
    std::vector<uint8_t> pickPending_;
    int pickPendingWidth_ = 0, pickPendingHeight_ = 0;

    TakePhotoUI* cameraDialog_ = nullptr;
    ConfirmPhotoUI* confirmDialog_ = nullptr;
    std::atomic<uint64_t> framesHandedOver_{0};
};
