// The platform agent: the one object through which the game reaches the host
// application, and which receives the host's callbacks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

class CameraSink;

class zbAgent
{
public:
    static zbAgent* GetInstance();
    // Safe to call when no agent exists.
    static void DestroyInstance();
    // Without creating one; null before creation and after destruction.
    static zbAgent* PeekInstance();

    // Camera state. The three setters of the host write these from host
    // threads, so the ones they touch are atomic.
    std::atomic<int> photoGridSize{50};
    std::atomic<int> cameraOrientation{0};
    std::atomic<bool> cameraFlipX{false};
    std::atomic<bool> cameraPaused{false};

    void ShareImage(const std::string& path);
    void SaveBackup(const std::string& path);
    void PickBackup();
    void ShakePhone(int times);
    void ExitGame();
    void Praise();
    void ContactUs();
    void tjStartImage(int imageId);
    void tjCompletedImage(int imageId);
    void tjEvent(const std::string& name);
    bool IsCameraAvailable();
    // Without a camera this tells the player (text 130) and asks nothing of the host.
    void StartCameraDevice();
    void StopCameraDevice();
    void SwitchCamera();
    void PickPhotoInAlbum();
    void TipCameraAccessSetting();
    bool IsShowAdBanner();

    // Host threads. Dropped while paused or while no capture code listens.
    void OnCameraFrame(const uint8_t* data, size_t size, int width, int height);
    void OnPickPhoto(const uint8_t* data, size_t size, int width, int height);

    // The capture code plugs in here; null removes it. Not owned.
    void SetCameraSink(CameraSink* sink);

private:
    zbAgent() = default;
    ~zbAgent() = default;
    std::atomic<CameraSink*> cameraSink_{nullptr};
};
