#include "dialogs/WorkDialogLayout.h"

#include "content/GameConfig.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DialogLayout.h"
#include "engine/ui/Button.h"

const char* const kWorkDialogLayout = "res/draw_confirm.csb";

bool AddWorkDialogLayout(DialogBase& dialog, const DialogLayout& layout, te::Vec2 centre,
                         const WorkDialogActions& on)
{
    te::Node* root = layout.root();
    if (!root) return false;
    root->setPosition(centre);
    dialog.addChild(root);
    layout.setText("text_continue", GameConfig::GetInstance()->GetText(8));
    dialog.BindClick(layout.button("btn_close"), on.close);
    dialog.BindClick(layout.button("btn_share"), on.share);
    dialog.BindClick(layout.button("btn_reset"), on.reset);
    dialog.BindClick(layout.button("btn_delete"), on.remove);
    dialog.BindClick(layout.button("btn_draw"), on.draw);
    return true;
}
