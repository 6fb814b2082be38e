#include "photo/PhotoDrawConfirmUI.h"

#include "content/GameConfig.h"
#include "dialogs/DialogIds.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ScreenHost.h"
#include "dialogs/WorkDialogLayout.h"
#include "dialogs/zbDialog1.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLookup.h"
#include "photo/PhotoPanel.h"
#include "picture/PicturePaths.h"

#include <algorithm>

PhotoDrawConfirmUI* PhotoDrawConfirmUI::create(ScreenHost* host)
{
    return te::createAutoreleased<PhotoDrawConfirmUI>(host);
}

bool PhotoDrawConfirmUI::init(ScreenHost* host)
{
    // The base's defaults: a dark backdrop, closed by the back key.
    if (!DialogBase::init(DialogDef{})) return false;
    host_ = host;
    setName("photo_confirm");
    DialogLayout layout(kWorkDialogLayout);
    const te::Size win = te::Director::instance().getWinSize();
    if (!AddWorkDialogLayout(*this, layout, te::Vec2(win.width / 2, win.height / 2),
                             {[this] { OnBtnClose(); }, [this] { OnBtnShare(); }, [this] { OnBtnReset(); },
                              [this] { OnBtnDelete(); }, [this] { OnBtnDraw(); }}))
        return false;
    rootNode_ = layout.root();
    bg_ = layout.need("bg");
    return true;
}

void PhotoDrawConfirmUI::SetImage(int id)
{
    photoId = id;
    te::FileUtils& files = te::FileUtils::instance();
    const std::string writable = files.writablePath();
    const std::string works = picfile::WorksImagePath(id, true, writable);
    const std::string image =
        files.isFileExist(works) ? works : picfile::PreviewImageName(id, true, writable);
    te::Node* attach = te::ui::findNode(rootNode_, "attach");
    if (te::Sprite* picture = te::Sprite::create(image); picture && attach) {
        const te::Size size = picture->getContentSize();
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::min(360 / size.width, 360 / size.height));
        if (te::Texture* texture = picture->getTexture()) texture->setAliasTexParameters();
        picture->setName("picture");
        attach->addChild(picture);
    }
    isEditorPicture = !files.isFileExist(picfile::PictureDataName(id, true, writable));
    if (!isEditorPicture) return;
    te::Node* reset = te::ui::findNode(rootNode_, "btn_reset");
    te::Node* share = te::ui::findNode(rootNode_, "btn_share");
    if (reset && share) {
        share->setPosition(reset->getPosition());
        reset->setVisible(false);
    }
    if (te::Node* draw = te::ui::findNode(rootNode_, "btn_draw"))
        if (te::Node* mark = draw->getChildByTag(110)) mark->setVisible(false);
}

void PhotoDrawConfirmUI::OnBtnClose()
{
    Close();
}

void PhotoDrawConfirmUI::OnBtnShare()
{
    const int id = photoId;
    ScreenHost* host = host_;
    Close();
    host->ShareWork(id, false, true);
}

void PhotoDrawConfirmUI::OnBtnReset()
{
    zbDialog1* confirm = zbDialog1::create();
    if (!confirm) return;
    confirm->SetParam(702, 7, 6, [this] {
        const int id = photoId;
        ScreenHost* host = host_;
        Close();
        if (PhotoPanel* panel = PhotoPanel::Current()) panel->ResetPhoto(id);
        host->ShowDrawPanel(id, true);
    });
    addChild(confirm);
}

void PhotoDrawConfirmUI::OnBtnDelete()
{
    zbDialog1* confirm = zbDialog1::create();
    if (!confirm) return;
    confirm->SetParam(701, 7, 6, [this] {
        const int id = photoId;
        if (PhotoPanel* panel = PhotoPanel::Current()) panel->RemovePhoto(id);
        Close();
    });
    addChild(confirm);
}

void PhotoDrawConfirmUI::OnBtnDraw()
{
    const int id = photoId;
    const bool editor = isEditorPicture;
    ScreenHost* host = host_;
    Close();
    if (editor) {
        // The editor takes over from the tab until it closes.
        if (PhotoPanel* panel = PhotoPanel::Current()) {
            panel->setVisible(false);
            if (panel->getParent()) panel->getParent()->setVisible(false);
        }
        host->ShowUI(UI_MAKE_PNG, id);
    } else {
        host->ShowDrawPanel(id, true);
    }
}
