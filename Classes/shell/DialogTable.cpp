#include "shell/DialogTable.h"

#include "dialogs/KeyHelpUI.h"
#include "dialogs/PraiseUI.h"
#include "dialogs/ShareUI.h"
#include "dialogs/TipTextUI.h"
#include "editor/MakePngDialog.h"
#include "galleries/DrawConfirmUI.h"
#include "photo/PhotoDrawConfirmUI.h"
#include "photo/TakePhotoUI.h"

namespace {

te::Node* makeDrawConfirm(ScreenHost* host, int imageId)
{
    DrawConfirmUI* dialog = DrawConfirmUI::create(host);
    if (dialog) dialog->SetImage(imageId);
    return dialog;
}

te::Node* makePraise(ScreenHost* host, int)
{
    return PraiseUI::create(host);
}

// The rating prompt plays its own way out.
void closePraise(te::Node* dialog)
{
    if (auto* praise = dynamic_cast<PraiseUI*>(dialog)) praise->PlayClose();
}

// Only the pixel editor opens the share screen by id, on one of its pictures.
te::Node* makeShare(ScreenHost* host, int pictureId)
{
    ShareUI* share = ShareUI::create(host);
    if (share) share->SetShareImage(pictureId, false, true);
    return share;
}

te::Node* makePhotoConfirm(ScreenHost* host, int photoId)
{
    PhotoDrawConfirmUI* dialog = PhotoDrawConfirmUI::create(host);
    if (dialog) dialog->SetImage(photoId);
    return dialog;
}

te::Node* makeTakePhoto(ScreenHost* host, int)
{
    return TakePhotoUI::create(host);
}

te::Node* makeTip(ScreenHost*, int textId)
{
    TipTextUI* tip = TipTextUI::create();
    if (tip) tip->setTipTextID(textId);
    return tip;
}

te::Node* makeKeyHelp(ScreenHost*, int)
{
    return KeyHelpUI::create();
}

// Each row names its event and close; the factories of the other rows arrive with their dialogs.
const DialogRow kRows[] = {
    {UI_DRAW_CONFIRM, makeDrawConfirm, nullptr, nullptr, nullptr},
    {UI_PHOTO_DRAW_CONFIRM, makePhotoConfirm, nullptr, nullptr, nullptr},
    {UI_TAKE_PHOTO, makeTakePhoto, nullptr, "ui:take_photo", nullptr},
    {UI_PRAISE, makePraise, nullptr, nullptr, closePraise},
    {UI_MAKE_PNG, CreateMakePngDialog, "ui:make_png", nullptr, nullptr},
    {UI_SHARE, makeShare, nullptr, nullptr, nullptr},
    {UI_TIP_TEXT, makeTip, nullptr, nullptr, nullptr},
    {UI_KEY_HELP, makeKeyHelp, nullptr, nullptr, nullptr},
};

} // namespace

std::span<const DialogRow> GameDialogTable()
{
    return kRows;
}
