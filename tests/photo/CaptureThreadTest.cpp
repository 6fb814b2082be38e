// Frames and picks delivered from a host thread without pause while the
// camera dialog opens, shutters, confirms or closes, over and over: the lock
// and the hand-over must keep every buffer alive (run it under the sanitizers).
#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "engine/backend/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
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
#include "support/FakeScreenHosts.h"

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
// game's do, and closing the camera dialog by id closes it; every call is
// recorded.
class AgentCamera : public FakeCameraHost
{
public:
    using FakeCameraHost::FakeCameraHost;
    void StartCameraDevice() override
    {
        FakeCameraHost::StartCameraDevice();
        zbAgent::GetInstance()->StartCameraDevice();
    }
    void StopCameraDevice() override
    {
        FakeCameraHost::StopCameraDevice();
        zbAgent::GetInstance()->StopCameraDevice();
    }
    void PickPhotoInAlbum() override
    {
        FakeCameraHost::PickPhotoInAlbum();
        zbAgent::GetInstance()->PickPhotoInAlbum();
    }
    void SetCameraSink(CameraSink* to) override
    {
        FakeCameraHost::SetCameraSink(to);
        zbAgent::GetInstance()->SetCameraSink(to);
    }
};

class ClosingNavigator : public FakeNavigator
{
public:
    using FakeNavigator::FakeNavigator;
    void DoCloseUI(int id) override
    {
        FakeNavigator::DoCloseUI(id);
        if (id == UI_TAKE_PHOTO && camera) camera->Close();
    }
    TakePhotoUI* camera = nullptr;
};

struct CaptureHost
{
    RecordedCalls log;
    ClosingNavigator navigator{&log};
    FakeWorksOperations works{&log};
    FakeHostServices services{&log};
    AgentCamera camera{&log};
    // The pictures the confirmations opened on the board.
    std::vector<int> Opened() const
    {
        std::vector<int> ids;
        for (const RecordedCall& call : log.calls)
            if (call.method == "ShowDrawPanel") ids.push_back(std::stoi(call.args[0]));
        return ids;
    }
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
        TakePhotoUI* camera =
            TakePhotoUI::create(&host.camera, {&host.navigator, &host.works, &host.services});
        host.navigator.camera = camera;
        ASSERT_NE(camera, nullptr);
        // OK closes the dialog by itself; the test still closes it (again) below.
        te::RefPtr<TakePhotoUI> keep(camera);
        scene->addChild(camera, 20);
        // Until the preview has a frame the shutter only tips.
        for (int i = 0; i < 200 && !camera->HasPreview(); ++i) session.step(1);
        camera->OnBtnShutter();
        session.step(round % 4 + 1);
        if (ConfirmPhotoUI* confirm = capture.GetConfirmDialog()) {
            if (round % 3 == 0)
                confirm->OnBtnOK(); // closes the camera dialog too
            else
                confirm->Close();
        }
        session.step(round % 3 + 1);
        camera->Close();
        session.step(2);
        EXPECT_EQ(capture.GetCameraDialog(), nullptr) << "round " << round;
        host.navigator.camera = nullptr;
    }
    stop.store(true);
    hostThread.join();
    session.step(3);

    EXPECT_GT(capture.FramesHandedOver(), before);
    EXPECT_EQ(capture.GetConfirmDialog(), nullptr);
    EXPECT_FALSE(capture.HasAlbumPhoto()) << "a confirmation's photo outlived it";
    const std::vector<int> opened = host.Opened();
    ASSERT_FALSE(opened.empty());
    const std::string images = writable + "photo/images/";
    for (int id : opened) {
        EXPECT_TRUE(fs::exists(images + std::to_string(id) + ".zb")) << id;
        EXPECT_TRUE(fs::exists(images + std::to_string(id) + ".png")) << id;
    }
    EXPECT_EQ(GameDB::GetInstance()->LoadPhotoDB().size(), opened.size());
}

// A photo picture that cannot be saved keeps its confirmation open, says so,
// opens nothing and records nothing; once space returns, OK goes through.
TEST_F(CaptureThreads, AFailedSaveKeepsTheConfirmationOpen)
{
    std::vector<std::string> messages;
    te::setMessageBoxHandler([&](const std::string& text, const std::string&) { messages.push_back(text); });
    TakePhotoUI* camera = TakePhotoUI::create(&host.camera, {&host.navigator, &host.works, &host.services});
    host.navigator.camera = camera;
    ASSERT_NE(camera, nullptr);
    te::RefPtr<TakePhotoUI> keep(camera);
    scene->addChild(camera, 20);
    const std::vector<uint8_t> frame = GreyFrame(640, 480, 90);
    PhotoCapture& capture = PhotoCapture::Instance();
    for (int i = 0; i < 200 && !camera->HasPreview(); ++i) {
        HostEntry::OnCameraPreviewFrame(frame.data(), frame.size(), 640, 480);
        session.step(1);
    }
    camera->OnBtnShutter();
    for (int i = 0; i < 50 && !capture.GetConfirmDialog(); ++i) session.step(1);
    ConfirmPhotoUI* confirm = capture.GetConfirmDialog();
    ASSERT_NE(confirm, nullptr);
    te::RefPtr<ConfirmPhotoUI> keepConfirm(confirm);

    te::setWriteGate([](const std::string&) { return false; });
    confirm->OnBtnOK();
    te::setWriteGate(nullptr);
    session.step(2);
    EXPECT_EQ(capture.GetConfirmDialog(), confirm);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GameConfig::GetInstance()->GetText(816));
    EXPECT_TRUE(host.Opened().empty());
    EXPECT_TRUE(GameDB::GetInstance()->LoadPhotoDB().empty());

    confirm->OnBtnOK();
    session.step(2);
    EXPECT_EQ(host.Opened().size(), 1u);
    EXPECT_EQ(GameDB::GetInstance()->LoadPhotoDB().size(), 1u);
    te::setMessageBoxHandler(nullptr);
    camera->Close();
    session.step(2);
}

} // namespace
