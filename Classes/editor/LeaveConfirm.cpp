#include "editor/LeaveConfirm.h"

#include "content/GameConfig.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutLookup.h"

LeaveConfirm* LeaveConfirm::create(std::function<void()> onYes)
{
    return te::createAutoreleased<LeaveConfirm>(std::move(onYes));
}

bool LeaveConfirm::init(std::function<void()> onYes)
{
    DialogDef def;
    // The editor under it answers the key: it closes this question.
    def.backKey = DialogDef::BackKey::Pass;
    if (!DialogBase::init(def)) return false;
    setName("confirm");
    te::Node* root = te::ui::loadLayout("res/dialog1.csb");
    if (!root) return false;
    const te::Size win = te::Director::instance().getWinSize();
    root->setPosition(win.width / 2, win.height / 2);
    addChild(root);
    GameConfig* config = GameConfig::GetInstance();
    te::ui::setNodeText(root, "title", config->GetText(815));
    te::ui::setNodeText(root, "yes", config->GetText(7));
    te::ui::setNodeText(root, "no", config->GetText(6));
    BindClose(te::ui::findButton(root, "btn_yes"), std::move(onYes));
    BindClose(te::ui::findButton(root, "btn_no"));
    return true;
}
