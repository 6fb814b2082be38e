#include "HarnessHost.h"

#include <filesystem>

bool HarnessHost::Open(const std::string& path)
{
    return log_.open(path);
}

void HarnessHost::Log(const std::string& method, const std::vector<HostArg>& args)
{
    log_.append(method, args);
}

void HarnessHost::DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted)
{
    Log("CloseDrawPanel", {imageId, int(refresh), int(firstCompleted)});
    if (onClose_) onClose_(imageId, refresh, firstCompleted);
}

void HarnessHost::DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                                    bool nextIsPhoto)
{
    Log("OpenNextPicture", {imageId, int(refresh), int(firstCompleted), nextId, int(nextIsPhoto)});
    if (onClose_) onClose_(imageId, refresh, firstCompleted);
}

void HarnessHost::DoShowRatingPrompt()
{
    Log("ShowRatingPrompt", {});
}

void HarnessHost::DoShowHalfPictureTip(int textId)
{
    Log("ShowHalfPictureTip", {textId});
}

void HarnessHost::DoShareWork(int imageId, bool reload, bool isPhoto)
{
    // Until a share screen exists the work's image goes straight to the host's
    // share call, as the game scene does: only when there is an image to share.
    const std::string path = imagePath_ ? imagePath_(imageId, isPhoto) : std::string();
    if (!path.empty() && std::filesystem::exists(path)) Log("ShareImage", {path});
    (void)reload;
}

void HarnessHost::DoTjStartImage(int imageId)
{
    Log("tjStartImage", {imageId});
}

void HarnessHost::DoTjCompletedImage(int imageId)
{
    // The host's method carries no "d".
    Log("tjCompleteImage", {imageId});
}

void HarnessHost::DoTjEvent(const std::string& event)
{
    Log("tjEvent", {event});
}

void HarnessHost::DoShakePhone(int times)
{
    Log("ShakePhone", {times});
}
