#include "shell/DialogTable.h"

#include "editor/MakePngDialog.h"

// Each row names its event and close now; its factory arrives with its dialog.
static const DialogRow kRows[] = {
    {UI_DRAW_CONFIRM, nullptr, nullptr, nullptr, nullptr},
    {UI_PHOTO_DRAW_CONFIRM, nullptr, nullptr, nullptr, nullptr},
    {UI_TAKE_PHOTO, nullptr, nullptr, "ui:take_photo", nullptr},
    {UI_PRAISE, nullptr, nullptr, nullptr, nullptr},
    {UI_MAKE_PNG, CreateMakePngDialog, "ui:make_png", nullptr, nullptr},
    {UI_SHARE, nullptr, nullptr, nullptr, nullptr},
    {UI_TIP_TEXT, nullptr, nullptr, nullptr, nullptr},
};

std::span<const DialogRow> GameDialogTable()
{
    return kRows;
}
