#include "platform/HostEntryPoints.h"

#include "platform/JniUtil.h"
#include "platform/zbAgent.h"

namespace HostEntry {

void OnCameraPreviewFrame(const uint8_t* bytes, size_t size, int width, int height)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->OnCameraFrame(bytes, size, width, height);
}

void OnPickPhoto(const uint8_t* bytes, size_t size, int width, int height)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->OnPickPhoto(bytes, size, width, height);
}

void SetCameraOrientation(int degrees)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->cameraOrientation.store(degrees);
}

void SetCameraFlipX(int value)
{
    if (zbAgent* agent = zbAgent::PeekInstance()) agent->cameraFlipX.store(value == 1);
}

void SetSDKInt(int level)
{
    JniUtil::sdk_int.store(level);
}

} // namespace HostEntry
