// The camera dialog (dialog 7): the live grey preview at the chosen grid
// size, the shutter, the album and the camera switch.
#pragma once

#include "dialogs/DialogBase.h"
#include "photo/PhotoPreview.h"

#include <cstdint>

class ScreenHost;
namespace te {
class Label;
}

class TakePhotoUI : public DialogBase
{
public:
    static TakePhotoUI* create(ScreenHost* host);
    using DialogBase::init;
    bool init(ScreenHost* host);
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
    ScreenHost* host_ = nullptr;
    te::Node* rootNode_ = nullptr;
    te::Label* gridLabel_ = nullptr;
    photo::PreviewSquare preview_;
};
