// Frames and picks delivered from a host thread without pause while the
// camera dialog opens, shutters, confirms or closes, over and over: the lock
// and the hand-over must keep every buffer alive (run it under the sanitizers).
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/ScreenHost.h"
#include "engine/backend/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "pack/PackFiles.h"
#include "photo/ConfirmPhotoUI.h"
#include "photo/PhotoCapture.h"
#include "photo/TakePhotoUI.h"
#include "platform/HostEntryPoints.h"
#include "platform/HostMethods.h"
#include "platform/JniUtil.h"
#include "platform/zbAgent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A host whose camera is always there; its frames come from the test's thread.
class CameraBridge : public HostBridge
{
public:
    HostAnswer call(const std::string& name, const std::string& signature,
                    const std::vector<HostArg>&) override
    {
        HostAnswer answer;
        for (const HostMethod& m : {HostMethods::IsCameraAvailable, HostMethods::StartCameraDevice,
                                    HostMethods::StopCameraDevice, HostMethods::PickPhotoInAlbum})
            if (name == m.name && signature == m.signature) answer.offered = true;
        answer.integer = name == HostMethods::IsCameraAvailable.name ? 1 : 0;
        return answer;
    }
};

// The game scene's part in capture: the camera calls go to the agent as the
// game's do; the rest is recorded.
class CaptureHost : public ScreenHost
{
public:
    void ShowDrawPanel(int id, bool isPhoto) override { opened.push_back(id); }
    void ShowUI(int, int) override {}
    void CloseUI(int id) override
    {
        if (id == UI_TAKE_PHOTO && camera) camera->Close();
    }
    te::Node* GetUI(int id) const override { return id == UI_TAKE_PHOTO ? camera : nullptr; }
    void RefreshImage(int, bool) override {}
    void RefreshPhoto(int) override {}
    void ResetWorks(int) override {}
    void RemoveWorks(int) override {}
    void ShareWork(int, bool, bool) override {}
    void ShareImage(const std::string&) override {}
    void Praise() override {}
    void ContactUs() override {}
    void tjEvent(const std::string& event) override { events.push_back(event); }
    bool IsShowAdBanner() override { return false; }
    bool IsCameraAvailable() override { return zbAgent::GetInstance()->IsCameraAvailable(); }
    void StartCameraDevice() override { zbAgent::GetInstance()->StartCameraDevice(); }
    void StopCameraDevice() override { zbAgent::GetInstance()->StopCameraDevice(); }
    void PickPhotoInAlbum() override { zbAgent::GetInstance()->PickPhotoInAlbum(); }
    void SetCameraSink(CameraSink* sink) override { zbAgent::GetInstance()->SetCameraSink(sink); }

    TakePhotoUI* camera = nullptr;
    std::vector<int> opened;
    std::vector<std::string> events;
};

std::vector<uint8_t> GreyFrame(int w, int h, uint8_t luma)
{
    std::vector<uint8_t> f(size_t(w) * h * 3 / 2, 128);
    std::fill_n(f.begin(), size_t(w) * h, luma);
    return f;
}

class CaptureThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writable =
            (fs::temp_directory_path() / ("capture_threads_" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(writable);
        fs::create_directories(writable);
        te::FileUtils& files = te::FileUtils::instance();
        files.setWritablePath(writable);
        files.setSearchPaths({std::string(TINTABEL_OUT_DIR) + "/"});
        files.clearPathCache();
        zbReadData();
        GameDB::DestroyInstance();
        GameConfig::DestroyInstance();
        GameConfig::GetInstance();
        zbAgent::GetInstance();
        JniUtil::SetBridge(&bridge);
        te::Director& director = te::Director::instance();
        director.setDesignResolutionSize(720, 1280, te::ResolutionPolicy::NoBorder);
        scene = te::Scene::create();
        director.runWithScene(scene);
        session.step(1);
    }

    void TearDown() override
    {
        zbAgent::GetInstance()->SetCameraSink(nullptr);
        JniUtil::SetBridge(nullptr);
        te::Director::instance().reset();
        te::TextureCache::instance().removeAllTextures();
        GameDB::DestroyInstance();
        fs::remove_all(writable);
    }

    std::string writable;
    te::HeadlessSession session;
    te::Scene* scene = nullptr;
    CameraBridge bridge;
    CaptureHost host;
};

TEST_F(CaptureThreads, FramesAndPicksDuringEveryStepOfTheDialogs)
{
    std::atomic<bool> stop{false};
    std::thread hostThread([&] {
        const std::vector<uint8_t> frame = GreyFrame(640, 480, 90);
        const std::vector<uint8_t> small = GreyFrame(320, 240, 200);
        const std::vector<uint8_t> photo(30 * 20 * 4, 180);
        for (unsigned i = 0; !stop.load(); ++i) {
            // Frame sizes change, as they do when the camera switches.
            if (i % 3 == 0)
                HostEntry::OnCameraPreviewFrame(small.data(), small.size(), 320, 240);
            else
                HostEntry::OnCameraPreviewFrame(frame.data(), frame.size(), 640, 480);
            if (i % 50 == 0) HostEntry::OnCameraPreviewFrame(frame.data(), 10, 640, 480); // short: dropped
            if (i % 200 == 0) HostEntry::OnPickPhoto(photo.data(), photo.size(), 30, 20);
            std::this_thread::yield();
        }
    });

    PhotoCapture& capture = PhotoCapture::Instance();
    const uint64_t before = capture.FramesHandedOver();
    for (int round = 0; round < 24; ++round) {
        host.camera = TakePhotoUI::create(&host);
        ASSERT_NE(host.camera, nullptr);
        // OK closes the dialog by itself; the test still closes it (again) below.
        te::RefPtr<TakePhotoUI> keep(host.camera);
        scene->addChild(host.camera, 20);
        // Until the preview has a frame the shutter only tips.
        for (int i = 0; i < 200 && !host.camera->HasPreview(); ++i) session.step(1);
        host.camera->OnBtnShutter();
        session.step(round % 4 + 1);
        if (ConfirmPhotoUI* confirm = capture.GetConfirmDialog()) {
            if (round % 3 == 0)
                confirm->OnBtnOK(); // closes the camera dialog too
            else
                confirm->Close();
        }
        session.step(round % 3 + 1);
        host.camera->Close();
        session.step(2);
        EXPECT_EQ(capture.GetCameraDialog(), nullptr) << "round " << round;
        host.camera = nullptr;
    }
    stop.store(true);
    hostThread.join();
    session.step(3);

    EXPECT_GT(capture.FramesHandedOver(), before);
    EXPECT_EQ(capture.GetConfirmDialog(), nullptr);
    EXPECT_FALSE(capture.HasAlbumPhoto()) << "a confirmation's photo outlived it";
    ASSERT_FALSE(host.opened.empty());
    const std::string images = writable + "photo/images/";
    for (int id : host.opened) {
        EXPECT_TRUE(fs::exists(images + std::to_string(id) + ".zb")) << id;
        EXPECT_TRUE(fs::exists(images + std::to_string(id) + ".png")) << id;
    }
    EXPECT_EQ(GameDB::GetInstance()->LoadPhotoDB().size(), host.opened.size());
}

} // namespace
