// Building the dialog · the preview · the picture made on OK and its registration.
#include "photo/ConfirmPhotoUI.h"

#include "content/GameConfig.h"
#include "content/GameDB.h"
#include "dialogs/DialogIds.h"
#include "dialogs/HostServices.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/WorksOperations.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "photo/PhotoCapture.h"
#include "photo/SquareTransforms.h"
#include "photo/core/PhotoFiles.h"
#include "photo/core/SquareCrop.h"
#include "picture/PicturePaths.h"

namespace {
// "The picture could not be saved. Check your free storage and try again."
constexpr int kSaveFailedTextId = 816;
} // namespace

ConfirmPhotoUI* ConfirmPhotoUI::create(const Hosts& hosts, bool mirrorX, int orientation, bool fromCamera)
{
    return te::createAutoreleased<ConfirmPhotoUI>(hosts, mirrorX, orientation, fromCamera);
}

bool ConfirmPhotoUI::init(const Hosts& hosts, bool mirror, int turn, bool camera)
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::WhitePage;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    hosts_ = hosts;
    mirrorX = mirror;
    orientation = turn;
    fromCamera = camera;
    gridSize = PhotoCapture::GridSize();
    setName("confirm_photo");
    rootNode_ = photo::AddCaptureLayout(this, "res/confirm_photo_ui.csb", preview_);
    if (!rootNode_) return false;

    auto button = [this](const char* name) {
        return dynamic_cast<te::ui::Widget*>(te::ui::findNode(rootNode_, name));
    };
    BindClose(button("btn_close"));
    // Closing first makes OK act once, however many fingers lift on it.
    // OK closes only once the picture is written: a full disk keeps the photo here.
    BindClick(button("btn_ok"), [this] { OnBtnOK(); });
    te::ui::setNodeText(rootNode_, "btn_ok", GameConfig::GetInstance()->GetText(7));

    gridLabel_ = photo::AddGridSizeLabel(rootNode_, gridSize);
    if (auto* slider = dynamic_cast<te::ui::Slider*>(te::ui::findNode(rootNode_, "slider"))) {
        slider->setPercent(photo::PercentFromGridSize(gridSize));
        // This dialog's size only: the camera's stays as it was.
        slider->addEventListener([this, slider](te::Ref*, te::ui::Slider::EventType type) {
            if (type != te::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
            const int size = photo::GridSizeFromPercent(slider->getPercent());
            if (size == gridSize) return;
            gridSize = size;
            photo::SetGridSizeLabel(gridLabel_, size);
            RessizePhoto();
        });
    }
    return true;
}

void ConfirmPhotoUI::onEnter()
{
    DialogBase::onEnter();
    PhotoCapture::Instance().SetConfirmDialog(this);
    RessizePhoto();
}

void ConfirmPhotoUI::onExit()
{
    PhotoCapture& capture = PhotoCapture::Instance();
    if (capture.GetConfirmDialog() == this) capture.SetConfirmDialog(nullptr);
    PhotoCapture::SetPaused(false);
    if (!fromCamera) capture.CleanPhotoPicker();
    DialogBase::onExit();
}

void ConfirmPhotoUI::RessizePhoto()
{
    std::vector<uint8_t> square = PhotoCapture::Instance().GetPhotoData(gridSize, fromCamera);
    if (square.empty()) return;
    square_ = std::move(square);
    preview_.Show(square_.data(), photo::EvenGridSide(gridSize), mirrorX, orientation);
}

bool ConfirmPhotoUI::CreateImage(int& id, int& totalGrids)
{
    const int n = photo::EvenGridSide(gridSize);
    if (square_.size() != size_t(n) * n * 4) return false;
    std::vector<uint8_t> square = square_;
    photo::OrientSquare(square.data(), n, mirrorX, orientation);

    GameDB* db = GameDB::GetInstance();
    const int newId = db->NewPhotoUID();
    const std::string writable = te::FileUtils::instance().writablePath();
    // A reused id must not open with the textures of the picture it named before.
    te::TextureCache& textures = te::TextureCache::instance();
    textures.removeTextureForKey(picfile::PreviewImageName(newId, true, writable));
    textures.removeTextureForKey(picfile::WorksImagePath(newId, true, writable));
    photo::MadePhotoPicture made;
    if (!photo::MakePhotoPictureFiles(writable, newId, square.data(), n, n / 2, &made)) return false;
    id = newId;
    totalGrids = made.totalGrids;
    return true;
}

void ConfirmPhotoUI::OnBtnOK()
{
    int id = 0, totalGrids = 0;
    if (!CreateImage(id, totalGrids)) {
        te::messageBox(GameConfig::GetInstance()->GetText(kSaveFailedTextId), "");
        return;
    }
    {
        GameDB* db = GameDB::GetInstance();
        db->AddPhoto(id, totalGrids);
        if (!db->SavePhotoDB()) te::logLine("photo: the photo list could not be saved after adding %d", id);
        hosts_.works->AddPhoto(id);
        hosts_.services->tjEvent(fromCamera ? "button:use_photo:camera" : "button:use_photo:album");
        hosts_.navigator->ShowDrawPanel(id, true);
    }
    hosts_.navigator->CloseUI(UI_TAKE_PHOTO);
    Close();
}
