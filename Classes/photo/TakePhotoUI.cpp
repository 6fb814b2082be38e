#include "photo/TakePhotoUI.h"

#include "content/GameConfig.h"
#include "dialogs/CameraHost.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "photo/ConfirmPhotoUI.h"
#include "photo/PhotoCapture.h"

TakePhotoUI* TakePhotoUI::create(CameraHost* camera, const ConfirmPhotoUI::Hosts& confirm)
{
    return te::createAutoreleased<TakePhotoUI>(camera, confirm);
}

bool TakePhotoUI::init(CameraHost* camera, const ConfirmPhotoUI::Hosts& confirm)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::WhitePage;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    camera_ = camera;
    confirmHosts_ = confirm;
    setName("take_photo");
    rootNode_ = photo::AddCaptureLayout(this, "res/take_photo_ui.csb", preview_);
    if (!rootNode_) return false;

    auto button = [this](const char* name) {
        return dynamic_cast<te::ui::Widget*>(te::ui::findNode(rootNode_, name));
    };
    BindClose(button("btn_close"));
    BindClick(button("btn_shutter"), [this] { OnBtnShutter(); });
    BindClick(button("btn_album"), [this] { OnBtnAlbum(); });
    BindClick(button("btn_switch"), [this] { OnBtnSwitch(); });

    gridLabel_ = photo::AddGridSizeLabel(rootNode_, PhotoCapture::GridSize());
    if (auto* slider = dynamic_cast<te::ui::Slider*>(te::ui::findNode(rootNode_, "slider"))) {
        slider->setPercent(photo::PercentFromGridSize(PhotoCapture::GridSize()));
        slider->addEventListener([this, slider](te::Ref*, te::ui::Slider::EventType type) {
            if (type != te::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
            const int size = photo::GridSizeFromPercent(slider->getPercent());
            if (size == PhotoCapture::GridSize()) return;
            // The next frame is cropped at the new size.
            PhotoCapture::SetGridSize(size);
            photo::SetGridSizeLabel(gridLabel_, size);
        });
    }
    return true;
}

void TakePhotoUI::onEnter()
{
    DialogBase::onEnter();
    PhotoCapture& capture = PhotoCapture::Instance();
    // Listening before the host starts, so the first frame finds the dialog.
    capture.SetCameraDialog(this);
    camera_->SetCameraSink(&capture);
    camera_->StartCameraDevice();
}

void TakePhotoUI::onExit()
{
    camera_->StopCameraDevice();
    PhotoCapture& capture = PhotoCapture::Instance();
    if (capture.GetCameraDialog() == this) capture.SetCameraDialog(nullptr);
    // A confirmation belongs to this dialog's visit: one opened by a pick in
    // the frame the dialog closed in must not outlive it.
    if (ConfirmPhotoUI* confirm = capture.GetConfirmDialog()) confirm->Close();
    capture.ReleaseCameraBuffers();
    DialogBase::onExit();
}

void TakePhotoUI::OnCaptureCameraData(const uint8_t* data, int width, int height)
{
    if (!data || width <= 0 || height <= 0 || width != height) return;
    preview_.Show(data, width, PhotoCapture::FlipX(), PhotoCapture::Orientation());
}

void TakePhotoUI::OpenConfirmation(bool fromCamera)
{
    te::Node* parent = getParent();
    if (!parent || PhotoCapture::Instance().GetConfirmDialog()) return;
    const bool mirror = fromCamera && PhotoCapture::FlipX();
    const int orientation = fromCamera ? PhotoCapture::Orientation() : 0;
    ConfirmPhotoUI* confirm = ConfirmPhotoUI::create(confirmHosts_, mirror, orientation, fromCamera);
    if (!confirm) return;
    PhotoCapture::SetPaused(true);
    // Above this dialog, which stays open underneath.
    parent->addChild(confirm, 20);
}

void TakePhotoUI::OnBtnShutter()
{
    // One confirmation at a time.
    if (PhotoCapture::Instance().GetConfirmDialog()) return;
    if (!HasPreview()) {
        camera_->TipCameraAccessSetting();
        return;
    }
    OpenConfirmation(true);
}

void TakePhotoUI::OnBtnAlbum()
{
    if (PhotoCapture::Instance().GetConfirmDialog()) return;
    camera_->PickPhotoInAlbum();
}

void TakePhotoUI::OnBtnSwitch()
{
    if (!HasPreview()) {
        camera_->TipCameraAccessSetting();
        return;
    }
    camera_->SwitchCamera();
}
