// Fakes of the interfaces screens reach the game scene by, each recording
// every call made to it. FakeScreenHosts holds one of each over one record,
// so a test sees the order of calls across them.
#pragma once

#include "dialogs/CameraHost.h"
#include "dialogs/HostServices.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/WorksOperations.h"
#include "support/RecordedCalls.h"

// Records into shared, or into a record of its own.
class FakeNavigator : public ScreenNavigator
{
public:
    explicit FakeNavigator(RecordedCalls* shared = nullptr) : log(shared ? *shared : own_) {}
    FakeNavigator(const FakeNavigator&) = delete;
    FakeNavigator& operator=(const FakeNavigator&) = delete;

    void DoShowDrawPanel(int imageId, bool isPhoto) override;
    void DoShowUI(int dialogId, int argument) override;
    void DoCloseUI(int dialogId) override;
    void DoShareWork(int imageId, bool reload, bool isPhoto) override;
    void DoOpenEditor(int pictureId) override;
    void DoReturnFromEditor() override;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};

class FakeWorksOperations : public WorksOperations
{
public:
    explicit FakeWorksOperations(RecordedCalls* shared = nullptr) : log(shared ? *shared : own_) {}
    FakeWorksOperations(const FakeWorksOperations&) = delete;
    FakeWorksOperations& operator=(const FakeWorksOperations&) = delete;

    void DoResetWorks(int imageId) override;
    void DoRemoveWorks(int imageId) override;
    void DoAddPhoto(int photoId) override;
    void DoRefreshPhoto(int photoId) override;
    void DoResetPhoto(int photoId) override;
    void DoRemovePhoto(int photoId) override;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};

class FakeHostServices : public HostServices
{
public:
    explicit FakeHostServices(RecordedCalls* shared = nullptr) : log(shared ? *shared : own_) {}
    FakeHostServices(const FakeHostServices&) = delete;
    FakeHostServices& operator=(const FakeHostServices&) = delete;

    void DoShareImage(const std::string& path) override;
    void DoPraise() override;
    void DoContactUs() override;
    void DoTjEvent(const std::string& event) override;
    // Answers showAdBanner; not recorded, as it asks and changes nothing.
    bool DoIsShowAdBanner() override { return showAdBanner; }
    void DoSaveBackup() override;
    void DoPickBackup() override;

    bool showAdBanner = false;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};

// A phone without a camera: the calls are recorded and nothing arrives,
// unless a test delivers to the sink it was given.
class FakeCameraHost : public CameraHost
{
public:
    explicit FakeCameraHost(RecordedCalls* shared = nullptr) : log(shared ? *shared : own_) {}
    FakeCameraHost(const FakeCameraHost&) = delete;
    FakeCameraHost& operator=(const FakeCameraHost&) = delete;

    void StartCameraDevice() override;
    void StopCameraDevice() override;
    void SwitchCamera() override;
    void PickPhotoInAlbum() override;
    void TipCameraAccessSetting() override;
    // Recorded as "SetCameraSink 1" or "SetCameraSink 0" (null).
    void SetCameraSink(CameraSink* sink) override;

    CameraSink* sink = nullptr;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};

struct FakeScreenHosts
{
    RecordedCalls log;
    FakeNavigator navigator{&log};
    FakeWorksOperations works{&log};
    FakeHostServices services{&log};
    FakeCameraHost camera{&log};
};
