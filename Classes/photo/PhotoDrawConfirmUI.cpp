#include "photo/PhotoDrawConfirmUI.h"

#include "content/GameConfig.h"
#include "dialogs/DialogIds.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/WorkDialogLayout.h"
#include "dialogs/WorksOperations.h"
#include "dialogs/zbDialog1.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLookup.h"
#include "picture/PicturePaths.h"

#include <algorithm>

PhotoDrawConfirmUI* PhotoDrawConfirmUI::create(ScreenNavigator* navigator, WorksOperations* works)
{
    return te::createAutoreleased<PhotoDrawConfirmUI>(navigator, works);
}

bool PhotoDrawConfirmUI::init(ScreenNavigator* navigator, WorksOperations* works)
{
    // The base's defaults: a dark backdrop, closed by the back key.
    if (!DialogBase::init(DialogDef{})) return false;
    navigator_ = navigator;
    works_ = works;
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
    if (te::Node* draw = te::ui::findNode(rootNode_, "btn_draw")) {
        if (te::Node* mark = draw->getChildByTag(110)) mark->setVisible(false);
        // The label made room for the board mark; without it, it sits in the middle.
        if (te::Node* label = te::ui::findNode(rootNode_, "text_continue"))
            label->setPositionX(draw->getPositionX());
    }
}

void PhotoDrawConfirmUI::OnBtnClose()
{
    Close();
}

void PhotoDrawConfirmUI::OnBtnShare()
{
    const int id = photoId;
    ScreenNavigator* navigator = navigator_;
    Close();
    navigator->ShareWork(id, false, true);
}

void PhotoDrawConfirmUI::OnBtnReset()
{
    zbDialog1* confirm = zbDialog1::create();
    if (!confirm) return;
    confirm->SetParam(702, 7, 6, [this] {
        const int id = photoId;
        ScreenNavigator* navigator = navigator_;
        WorksOperations* works = works_;
        Close();
        works->ResetPhoto(id);
        navigator->ShowDrawPanel(id, true);
    });
    addChild(confirm);
}

void PhotoDrawConfirmUI::OnBtnDelete()
{
    zbDialog1* confirm = zbDialog1::create();
    if (!confirm) return;
    confirm->SetParam(701, 7, 6, [this] {
        works_->RemovePhoto(photoId);
        Close();
    });
    addChild(confirm);
}

void PhotoDrawConfirmUI::OnBtnDraw()
{
    const int id = photoId;
    const bool editor = isEditorPicture;
    ScreenNavigator* navigator = navigator_;
    Close();
    if (editor)
        navigator->OpenEditor(id);
    else
        navigator->ShowDrawPanel(id, true);
}
