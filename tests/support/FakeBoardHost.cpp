#include "support/FakeBoardHost.h"

void FakeBoardHost::CloseDrawPanel(int imageId, bool refresh, bool firstCompleted)
{
    log.Add("CloseDrawPanel", {RecordedArg(imageId), RecordedArg(refresh), RecordedArg(firstCompleted)});
}

void FakeBoardHost::ShowRatingPrompt()
{
    log.Add("ShowRatingPrompt");
}

void FakeBoardHost::ShowHalfPictureTip(int textId)
{
    log.Add("ShowHalfPictureTip", {RecordedArg(textId)});
}

void FakeBoardHost::ShareWork(int imageId, bool reload, bool isPhoto)
{
    log.Add("ShareWork", {RecordedArg(imageId), RecordedArg(reload), RecordedArg(isPhoto)});
}

void FakeBoardHost::OnBoardProgress(int imageId, int percent)
{
    log.Add("OnBoardProgress", {RecordedArg(imageId), RecordedArg(percent)});
}

void FakeBoardHost::tjStartImage(int imageId)
{
    log.Add("tjStartImage", {RecordedArg(imageId)});
}

void FakeBoardHost::tjCompletedImage(int imageId)
{
    log.Add("tjCompletedImage", {RecordedArg(imageId)});
}

void FakeBoardHost::tjEvent(const std::string& event)
{
    log.Add("tjEvent", {event});
}

void FakeBoardHost::ShakePhone(int times)
{
    log.Add("ShakePhone", {RecordedArg(times)});
}
