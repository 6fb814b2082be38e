// The agent's camera start and its tip: the two camera operations that speak to the player.
#include "content/CameraSink.h"
#include "content/GameConfig.h"
#include "engine/platform/MessageBox.h"
#include "platform/JniUtil.h"
#include "platform/zbAgent.h"

void zbAgent::StartCameraDevice()
{
    if (!IsCameraAvailable()) {
        te::messageBox(GameConfig::GetInstance()->GetText(130), "");
        return;
    }
    if (CameraSink* sink = cameraSink_.load()) sink->OnCameraStarting();
    cameraPaused.store(false);
    JniUtil::callFuncVoid(HostMethods::StartCameraDevice.name);
}

void zbAgent::TipCameraAccessSetting()
{
    te::messageBox(GameConfig::GetInstance()->GetText(131), "");
}
