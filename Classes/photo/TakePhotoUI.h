// The camera dialog (dialog 7): the live grey preview at the chosen grid
// size, the shutter, the album and the camera switch.
#pragma once

#include "dialogs/DialogBase.h"
#include "photo/ConfirmPhotoUI.h"
#include "photo/PhotoPreview.h"

#include <cstdint>

class CameraHost;
namespace te {
class Label;
}

class TakePhotoUI : public DialogBase
{
public:
    // confirm: what the confirmations this dialog opens are made with.
    static TakePhotoUI* create(CameraHost* camera, const ConfirmPhotoUI::Hosts& confirm);
    using DialogBase::init;
    bool init(CameraHost* camera, const ConfirmPhotoUI::Hosts& confirm);
    void onEnter() override;
    void onExit() override;

    // Main thread: one n × n square of the camera.
    void OnCaptureCameraData(const uint8_t* data, int width, int height);
    // The shutter, or a picked photo: the confirmation opens above this
    // dialog and the camera pauses until it leaves.
    void OpenConfirmation(bool fromCamera);

    void OnBtnShutter();
    void OnBtnAlbum();
    void OnBtnSwitch();

    // A frame has been shown.
    bool HasPreview() const { return preview_.sprite() != nullptr; }

private:
    CameraHost* camera_ = nullptr;
    ConfirmPhotoUI::Hosts confirmHosts_;
    te::Node* rootNode_ = nullptr;
    te::Label* gridLabel_ = nullptr;
    photo::PreviewSquare preview_;
};
