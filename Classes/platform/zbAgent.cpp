#include "platform/zbAgent.h"

#include "content/CameraSink.h"
#include "platform/JniUtil.h"

namespace {
// Host threads look the agent up, so the pointer itself is atomic.
std::atomic<zbAgent*> agentInstance{nullptr};
} // namespace

zbAgent* zbAgent::GetInstance()
{
    zbAgent* agent = agentInstance.load();
    if (!agent) {
        agent = new zbAgent();
        agentInstance.store(agent);
    }
    return agent;
}

void zbAgent::DestroyInstance()
{
    delete agentInstance.exchange(nullptr);
}

zbAgent* zbAgent::PeekInstance()
{
    return agentInstance.load();
}

void zbAgent::ShareImage(const std::string& path)
{
    JniUtil::callVoid(HostMethods::ShareImage, path);
}

void zbAgent::SaveBackup(const std::string& path)
{
    JniUtil::callVoid(HostMethods::SaveBackup, path);
}

void zbAgent::PickBackup()
{
    JniUtil::callFuncVoid(HostMethods::PickBackup.name);
}

void zbAgent::ShakePhone(int times)
{
    JniUtil::callVoid(HostMethods::ShakePhone, times);
}

void zbAgent::ExitGame()
{
    JniUtil::callFuncVoid(HostMethods::ExitGame.name);
}

void zbAgent::Praise()
{
    JniUtil::callFuncVoid(HostMethods::Praise.name);
}

void zbAgent::ContactUs()
{
    JniUtil::callFuncVoid(HostMethods::ContactUs.name);
}

void zbAgent::tjStartImage(int imageId)
{
    JniUtil::callVoid(HostMethods::tjStartImage, imageId);
}

void zbAgent::tjCompletedImage(int imageId)
{
    JniUtil::callVoid(HostMethods::tjCompletedImage, imageId);
}

void zbAgent::tjEvent(const std::string& name)
{
    JniUtil::callVoid(HostMethods::tjEvent, name);
}

bool zbAgent::IsCameraAvailable()
{
    return JniUtil::callBool(HostMethods::IsCameraAvailable);
}

void zbAgent::StopCameraDevice()
{
    cameraPaused.store(true);
    JniUtil::callFuncVoid(HostMethods::StopCameraDevice.name);
}

void zbAgent::SwitchCamera()
{
    JniUtil::callFuncVoid(HostMethods::SwitchCamera.name);
}

void zbAgent::PickPhotoInAlbum()
{
    JniUtil::callFuncVoid(HostMethods::PickPhotoInAlbum.name);
}

bool zbAgent::IsShowAdBanner()
{
    return JniUtil::callBool(HostMethods::IsShowAdBanner);
}

void zbAgent::OnCameraFrame(const uint8_t* data, size_t size, int width, int height)
{
    if (cameraPaused.load()) return;
    if (CameraSink* sink = cameraSink_.load()) sink->OnCameraFrame(data, size, width, height);
}

void zbAgent::OnPickPhoto(const uint8_t* data, size_t size, int width, int height)
{
    if (CameraSink* sink = cameraSink_.load()) sink->OnPickPhoto(data, size, width, height);
}

void zbAgent::SetCameraSink(CameraSink* sink)
{
    cameraSink_.store(sink);
}
