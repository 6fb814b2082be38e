// The call layer and the agent against a host that records what reaches it.
#include "content/CameraSink.h"
#include "platform/HostEntryPoints.h"
#include "platform/JniUtil.h"
#include "platform/zbAgent.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

struct Call
{
    std::string name, signature;
    std::vector<HostArg> args;
};

class RecordingBridge : public HostBridge
{
public:
    std::vector<Call> calls;
    // Methods offered, with the integer or text they answer.
    std::map<std::string, HostAnswer> offered;

    HostAnswer call(const std::string& name, const std::string& signature,
                    const std::vector<HostArg>& args) override
    {
        calls.push_back({name, signature, args});
        auto it = offered.find(name + signature);
        return it == offered.end() ? HostAnswer{} : it->second;
    }
    void offer(const HostMethod& m, int integer = 0, std::string text = {})
    {
        offered[std::string(m.name) + m.signature] = HostAnswer{true, integer, std::move(text)};
    }
};

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override { JniUtil::SetBridge(&bridge); }
    void TearDown() override
    {
        JniUtil::SetBridge(nullptr);
        zbAgent::DestroyInstance();
    }
    RecordingBridge bridge;
};

TEST_F(BridgeTest, AgentOperationsReachTheHostByNameSignatureAndArguments)
{
    zbAgent* agent = zbAgent::GetInstance();
    struct Case
    {
        std::function<void()> op;
        const char* name;
        const char* signature;
        std::vector<HostArg> args;
    } cases[] = {
        {[&] { agent->ShareImage("/tmp/ü.png"); },
         "ShareImage",
         "(Ljava/lang/String;)V",
         {std::string("/tmp/ü.png")}},
        {[&] { agent->ShakePhone(1); }, "ShakePhone", "(I)V", {1}},
        {[&] { agent->ExitGame(); }, "ExitGame", "()V", {}},
        {[&] { agent->Praise(); }, "Praise", "()V", {}},
        {[&] { agent->ContactUs(); }, "ContactUs", "()V", {}},
        {[&] { agent->tjStartImage(60001); }, "tjStartImage", "(I)V", {60001}},
        {[&] { agent->tjCompletedImage(-7); }, "tjCompleteImage", "(I)V", {-7}},
        {[&] { agent->tjEvent("ui:make_png"); },
         "tjEvent",
         "(Ljava/lang/String;)V",
         {std::string("ui:make_png")}},
        {[&] { agent->IsCameraAvailable(); }, "IsCameraAvailable", "()Z", {}},
        {[&] { agent->StopCameraDevice(); }, "StopCameraDevice", "()V", {}},
        {[&] { agent->SwitchCamera(); }, "SwitchCamera", "()V", {}},
        {[&] { agent->PickPhotoInAlbum(); }, "PickPhotoInAlbum", "()V", {}},
        {[&] { agent->IsShowAdBanner(); }, "IsShowAdBanner", "()Z", {}},
        {[&] { agent->PickBackup(); }, "PickBackup", "()V", {}},
        {[&] { JniUtil::callString(HostMethods::getAppName); }, "getAppName", "()Ljava/lang/String;", {}},
    };
    for (const Case& c : cases) {
        bridge.calls.clear();
        c.op();
        ASSERT_EQ(bridge.calls.size(), 1u) << c.name;
        EXPECT_EQ(bridge.calls[0].name, c.name);
        EXPECT_EQ(bridge.calls[0].signature, c.signature) << c.name;
        EXPECT_EQ(bridge.calls[0].args, c.args) << c.name;
    }
}

TEST_F(BridgeTest, AnswersOfMissingAndOfferedMethods)
{
    zbAgent* agent = zbAgent::GetInstance();
    // Nothing offered: queries answer false and the name is empty; void calls do nothing.
    EXPECT_FALSE(agent->IsCameraAvailable());
    EXPECT_FALSE(agent->IsShowAdBanner());
    EXPECT_EQ(JniUtil::callString(HostMethods::getAppName), "");
    agent->ContactUs();

    struct Case
    {
        int answer;
        bool expected;
    } booleans[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {257, false}};
    for (const Case& c : booleans) {
        bridge.offer(HostMethods::IsShowAdBanner, c.answer);
        EXPECT_EQ(agent->IsShowAdBanner(), c.expected) << c.answer;
    }
    bridge.offer(HostMethods::getAppName, 0, "Tintabel Lite");
    EXPECT_EQ(JniUtil::callString(HostMethods::getAppName), "Tintabel Lite");

    JniUtil::SetBridge(nullptr);
    EXPECT_FALSE(agent->IsShowAdBanner());
    EXPECT_EQ(JniUtil::callString(HostMethods::getAppName), "");
}

class CountingSink : public CameraSink
{
public:
    int frames = 0, photos = 0;
    size_t lastSize = 0;
    void OnCameraFrame(const uint8_t*, size_t size, int, int) override { ++frames, lastSize = size; }
    void OnPickPhoto(const uint8_t*, size_t size, int, int) override { ++photos, lastSize = size; }
};

TEST_F(BridgeTest, EntryPointsStoreAndForward)
{
    // Before the agent exists the entries have nowhere to go and must not create it.
    HostEntry::SetCameraFlipX(1);
    EXPECT_EQ(zbAgent::PeekInstance(), nullptr);

    zbAgent* agent = zbAgent::GetInstance();
    struct Case
    {
        int value;
        bool mirrored;
    } flips[] = {{1, true}, {2, false}, {0, false}, {-1, false}, {1, true}};
    for (const Case& c : flips) {
        HostEntry::SetCameraFlipX(c.value);
        EXPECT_EQ(agent->cameraFlipX.load(), c.mirrored) << c.value;
    }
    HostEntry::SetCameraOrientation(270);
    EXPECT_EQ(agent->cameraOrientation.load(), 270);
    HostEntry::SetSDKInt(33);
    EXPECT_EQ(JniUtil::sdk_int.load(), 33);

    uint8_t frame[12] = {};
    HostEntry::OnCameraPreviewFrame(frame, sizeof frame, 2, 2); // no sink: dropped
    CountingSink sink;
    agent->SetCameraSink(&sink);
    HostEntry::OnCameraPreviewFrame(frame, 6, 2, 2);
    EXPECT_EQ(sink.frames, 1);
    EXPECT_EQ(sink.lastSize, 6u);
    agent->cameraPaused.store(true);
    HostEntry::OnCameraPreviewFrame(frame, 6, 2, 2);
    EXPECT_EQ(sink.frames, 1);
    // A picked photo arrives even while the preview is paused.
    HostEntry::OnPickPhoto(frame, sizeof frame, 1, 3);
    EXPECT_EQ(sink.photos, 1);
    EXPECT_EQ(sink.lastSize, sizeof frame);
    agent->SetCameraSink(nullptr);
}

} // namespace
