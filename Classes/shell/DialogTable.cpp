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

te::Node* makeDrawConfirm(const ScreenHosts& hosts, int imageId)
{
    DrawConfirmUI* dialog = DrawConfirmUI::create(hosts.navigator, hosts.works, hosts.services);
    if (dialog) dialog->SetImage(imageId);
    return dialog;
}

te::Node* makePraise(const ScreenHosts& hosts, int)
{
    return PraiseUI::create(hosts.services);
}

// The rating prompt plays its own way out.
void closePraise(te::Node* dialog)
{
    if (auto* praise = dynamic_cast<PraiseUI*>(dialog)) praise->PlayClose();
}

// Only the pixel editor opens the share screen by id, on one of its pictures.
te::Node* makeShare(const ScreenHosts& hosts, int pictureId)
{
    ShareUI* share = ShareUI::create(hosts.services);
    if (share) share->SetShareImage(pictureId, false, true);
    return share;
}

te::Node* makePhotoConfirm(const ScreenHosts& hosts, int photoId)
{
    PhotoDrawConfirmUI* dialog = PhotoDrawConfirmUI::create(hosts.navigator, hosts.works);
    if (dialog) dialog->SetImage(photoId);
    return dialog;
}

te::Node* makeTakePhoto(const ScreenHosts& hosts, int)
{
    return TakePhotoUI::create(hosts.camera, {hosts.navigator, hosts.works, hosts.services});
}

te::Node* makeEditor(const ScreenHosts& hosts, int pictureId)
{
    return CreateMakePngDialog(hosts.navigator, hosts.works, pictureId);
}

te::Node* makeTip(const ScreenHosts&, int textId)
{
    TipTextUI* tip = TipTextUI::create();
    if (tip) tip->setTipTextID(textId);
    return tip;
}

te::Node* makeKeyHelp(const ScreenHosts&, int)
{
    return KeyHelpUI::create();
}

// Each row names its event and close; the factories of the other rows arrive with their dialogs.
const DialogRow kRows[] = {
    {UI_DRAW_CONFIRM, makeDrawConfirm, nullptr, nullptr, nullptr},
    {UI_PHOTO_DRAW_CONFIRM, makePhotoConfirm, nullptr, nullptr, nullptr},
    {UI_TAKE_PHOTO, makeTakePhoto, nullptr, "ui:take_photo", nullptr},
    {UI_PRAISE, makePraise, nullptr, nullptr, closePraise},
    {UI_MAKE_PNG, makeEditor, "ui:make_png", nullptr, nullptr},
    {UI_SHARE, makeShare, nullptr, nullptr, nullptr},
    {UI_TIP_TEXT, makeTip, nullptr, nullptr, nullptr},
    {UI_KEY_HELP, makeKeyHelp, nullptr, nullptr, nullptr},
};

} // namespace

std::span<const DialogRow> GameDialogTable()
{
    return kRows;
}
