#include "support/FakeBoardHost.h"

void FakeBoardHost::DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted)
{
    log.Add("CloseDrawPanel", {RecordedArg(imageId), RecordedArg(refresh), RecordedArg(firstCompleted)});
}

void FakeBoardHost::DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                                      bool nextIsPhoto)
{
    log.Add("OpenNextPicture", {RecordedArg(imageId), RecordedArg(refresh), RecordedArg(firstCompleted),
                                RecordedArg(nextId), RecordedArg(nextIsPhoto)});
}

void FakeBoardHost::DoShowRatingPrompt()
{
    log.Add("ShowRatingPrompt");
}

void FakeBoardHost::DoShowHalfPictureTip(int textId)
{
    log.Add("ShowHalfPictureTip", {RecordedArg(textId)});
}

void FakeBoardHost::DoShareWork(int imageId, bool reload, bool isPhoto)
{
    log.Add("ShareWork", {RecordedArg(imageId), RecordedArg(reload), RecordedArg(isPhoto)});
}

void FakeBoardHost::DoOnBoardProgress(int imageId, int percent)
{
    log.Add("OnBoardProgress", {RecordedArg(imageId), RecordedArg(percent)});
}

void FakeBoardHost::DoTjStartImage(int imageId)
{
    log.Add("tjStartImage", {RecordedArg(imageId)});
}

void FakeBoardHost::DoTjCompletedImage(int imageId)
{
    log.Add("tjCompletedImage", {RecordedArg(imageId)});
}

void FakeBoardHost::DoTjEvent(const std::string& event)
{
    log.Add("tjEvent", {event});
}

void FakeBoardHost::DoShakePhone(int times)
{
    log.Add("ShakePhone", {RecordedArg(times)});
}
