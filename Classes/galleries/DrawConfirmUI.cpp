#include "galleries/DrawConfirmUI.h"

#include "content/GameConfig.h"
#include "dialogs/DialogIds.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/HostServices.h"
#include "dialogs/ScreenNavigator.h"
#include "dialogs/ShareUI.h"
#include "dialogs/WindowBox.h"
#include "dialogs/WorkDialogLayout.h"
#include "dialogs/WorksOperations.h"
#include "dialogs/zbDialog1.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "galleries/GalleryTile.h"

#include <algorithm>

namespace {
constexpr float kHalfPictureScale = 0.8f;
constexpr int kShareZ = 10;
} // namespace

DrawConfirmUI* DrawConfirmUI::create(ScreenNavigator* navigator, WorksOperations* works,
                                     HostServices* services)
{
    return te::createAutoreleased<DrawConfirmUI>(navigator, works, services);
}

bool DrawConfirmUI::init(ScreenNavigator* navigator, WorksOperations* works, HostServices* services)
{
    // The base's defaults: a dark backdrop, closed by the back key.
    if (!DialogBase::init(DialogDef{})) return false;
    navigator_ = navigator;
    works_ = works;
    services_ = services;
    setName("draw_confirm");

    DialogLayout layout(kWorkDialogLayout);
    if (!AddWorkDialogLayout(*this, layout, VisibleWindow().centre(),
                             {[this] { OnBtnClose(); }, [this] { OnBtnShare(); }, [this] { OnBtnReset(); },
                              [this] { OnBtnDelete(); }, [this] { OnBtnDraw(); }}))
        return false;
    attach_ = layout.need("attach");
    bg_ = layout.need("bg");
    return true;
}

void DrawConfirmUI::SetImage(int imageId)
{
    imageId_ = imageId;
    if (!attach_) return;
    if (te::Node* old = attach_->getChildByName("image")) attach_->removeChild(old);
    te::Sprite* picture = gallerytile::PictureSprite(imageId);
    if (!picture) return; // the dialog shows no picture
    const te::Size s = picture->getContentSize();
    float scale = std::min(kPictureSide / s.width, kPictureSide / s.height);
    if (GameConfig::GetInstance()->GetImageType(imageId) == gallerytile::kHalfPictureType)
        scale *= kHalfPictureScale;
    picture->setScale(scale);
    if (te::Texture* texture = picture->getTexture()) texture->setAliasTexParameters();
    picture->setName("image");
    attach_->addChild(picture);
}

void DrawConfirmUI::OnBtnDraw()
{
    ScreenNavigator* navigator = navigator_;
    const int id = imageId_;
    Close();
    if (navigator) navigator->ShowDrawPanel(id, false);
}

void DrawConfirmUI::OnBtnReset()
{
    if (services_) services_->tjEvent("button:img_reset");
    Ask(702, &DrawConfirmUI::Restart);
}

void DrawConfirmUI::OnBtnDelete()
{
    if (services_) services_->tjEvent("button:img_remove");
    Ask(701, &DrawConfirmUI::Delete);
}

void DrawConfirmUI::Ask(int questionTextId, void (DrawConfirmUI::*onYes)())
{
    // One question at a time: a second tap while one is open asks nothing more.
    if (getChildByName("dialog1")) return;
    zbDialog1* question = zbDialog1::create();
    if (!question) return;
    question->SetParam(questionTextId, 7, 6, [this, onYes] { (this->*onYes)(); });
    addChild(question, 100);
}

void DrawConfirmUI::Restart()
{
    ScreenNavigator* navigator = navigator_;
    WorksOperations* works = works_;
    const int id = imageId_;
    Close();
    if (works) works->ResetWorks(id);
    if (navigator) navigator->ShowDrawPanel(id, false);
}

void DrawConfirmUI::Delete()
{
    if (IsClosing()) return;
    if (works_) works_->RemoveWorks(imageId_);
    Close();
}

void DrawConfirmUI::OnBtnShare()
{
    // The share screen is not a registered dialog: it goes on the game scene and leaves by itself.
    if (te::Node* scene = getParent()) {
        if (ShareUI* share = ShareUI::create(services_)) {
            share->SetShareImage(imageId_, false, false);
            scene->addChild(share, kShareZ);
        }
    }
    if (services_) services_->tjEvent("ui:share:confirm");
    Close();
}

void DrawConfirmUI::OnBtnClose()
{
    Close();
}
