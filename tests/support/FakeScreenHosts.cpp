#include "support/FakeScreenHosts.h"

// ---- FakeNavigator

void FakeNavigator::DoShowDrawPanel(int imageId, bool isPhoto)
{
    log.Add("ShowDrawPanel", {RecordedArg(imageId), RecordedArg(isPhoto)});
}

void FakeNavigator::DoShowUI(int dialogId, int argument)
{
    log.Add("ShowUI", {RecordedArg(dialogId), RecordedArg(argument)});
}

void FakeNavigator::DoCloseUI(int dialogId)
{
    log.Add("CloseUI", {RecordedArg(dialogId)});
}

void FakeNavigator::DoShareWork(int imageId, bool reload, bool isPhoto)
{
    log.Add("ShareWork", {RecordedArg(imageId), RecordedArg(reload), RecordedArg(isPhoto)});
}

void FakeNavigator::DoOpenEditor(int pictureId)
{
    log.Add("OpenEditor", {RecordedArg(pictureId)});
}

void FakeNavigator::DoReturnFromEditor()
{
    log.Add("ReturnFromEditor");
}

// ---- FakeWorksOperations

void FakeWorksOperations::DoResetWorks(int imageId)
{
    log.Add("ResetWorks", {RecordedArg(imageId)});
}

void FakeWorksOperations::DoRemoveWorks(int imageId)
{
    log.Add("RemoveWorks", {RecordedArg(imageId)});
}

void FakeWorksOperations::DoAddPhoto(int photoId)
{
    log.Add("AddPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::DoRefreshPhoto(int photoId)
{
    log.Add("RefreshPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::DoResetPhoto(int photoId)
{
    log.Add("ResetPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::DoRemovePhoto(int photoId)
{
    log.Add("RemovePhoto", {RecordedArg(photoId)});
}

// ---- FakeHostServices

void FakeHostServices::DoShareImage(const std::string& path)
{
    log.Add("ShareImage", {path});
}

void FakeHostServices::DoPraise()
{
    log.Add("Praise");
}

void FakeHostServices::DoContactUs()
{
    log.Add("ContactUs");
}

void FakeHostServices::DoTjEvent(const std::string& event)
{
    log.Add("tjEvent", {event});
}

void FakeHostServices::DoSaveBackup()
{
    log.Add("SaveBackup");
}

void FakeHostServices::DoPickBackup()
{
    log.Add("PickBackup");
}

// ---- FakeCameraHost

void FakeCameraHost::StartCameraDevice()
{
    log.Add("StartCameraDevice");
}

void FakeCameraHost::StopCameraDevice()
{
    log.Add("StopCameraDevice");
}

void FakeCameraHost::SwitchCamera()
{
    log.Add("SwitchCamera");
}

void FakeCameraHost::PickPhotoInAlbum()
{
    log.Add("PickPhotoInAlbum");
}

void FakeCameraHost::TipCameraAccessSetting()
{
    log.Add("TipCameraAccessSetting");
}

void FakeCameraHost::SetCameraSink(CameraSink* newSink)
{
    sink = newSink;
    log.Add("SetCameraSink", {RecordedArg(newSink != nullptr)});
}
