#include "support/FakeScreenHosts.h"

// ---- FakeNavigator

void FakeNavigator::ShowDrawPanel(int imageId, bool isPhoto)
{
    log.Add("ShowDrawPanel", {RecordedArg(imageId), RecordedArg(isPhoto)});
}

void FakeNavigator::ShowUI(int dialogId, int argument)
{
    log.Add("ShowUI", {RecordedArg(dialogId), RecordedArg(argument)});
}

void FakeNavigator::CloseUI(int dialogId)
{
    log.Add("CloseUI", {RecordedArg(dialogId)});
}

void FakeNavigator::ShareWork(int imageId, bool reload, bool isPhoto)
{
    log.Add("ShareWork", {RecordedArg(imageId), RecordedArg(reload), RecordedArg(isPhoto)});
}

void FakeNavigator::OpenEditor(int pictureId)
{
    log.Add("OpenEditor", {RecordedArg(pictureId)});
}

void FakeNavigator::ReturnFromEditor()
{
    log.Add("ReturnFromEditor");
}

// ---- FakeWorksOperations

void FakeWorksOperations::ResetWorks(int imageId)
{
    log.Add("ResetWorks", {RecordedArg(imageId)});
}

void FakeWorksOperations::RemoveWorks(int imageId)
{
    log.Add("RemoveWorks", {RecordedArg(imageId)});
}

void FakeWorksOperations::AddPhoto(int photoId)
{
    log.Add("AddPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::RefreshPhoto(int photoId)
{
    log.Add("RefreshPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::ResetPhoto(int photoId)
{
    log.Add("ResetPhoto", {RecordedArg(photoId)});
}

void FakeWorksOperations::RemovePhoto(int photoId)
{
    log.Add("RemovePhoto", {RecordedArg(photoId)});
}

// ---- FakeHostServices

void FakeHostServices::ShareImage(const std::string& path)
{
    log.Add("ShareImage", {path});
}

void FakeHostServices::Praise()
{
    log.Add("Praise");
}

void FakeHostServices::ContactUs()
{
    log.Add("ContactUs");
}

void FakeHostServices::tjEvent(const std::string& event)
{
    log.Add("tjEvent", {event});
}

void FakeHostServices::SaveBackup()
{
    log.Add("SaveBackup");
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
