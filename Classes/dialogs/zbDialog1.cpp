#include "dialogs/zbDialog1.h"

#include "content/GameConfig.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowBox.h"
#include "engine/ui/Button.h"

namespace {
const char* const kLayout = "res/dialog1.csb";
// A long question drawn smaller still reads at arm's length.
constexpr float kSmallestTitle = 26;
} // namespace

zbDialog1* zbDialog1::create()
{
    return te::createAutoreleased<zbDialog1>();
}

bool zbDialog1::init()
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDarkAlpha;
    def.backKey = DialogDef::BackKey::Pass;
    if (!DialogBase::init(def)) return false;
    setName("dialog1");
    return true;
}

void zbDialog1::SetParam(int titleId, int yesId, int noId, std::function<void()> onYes)
{
    onYes_ = std::move(onYes);
    if (layout_) return; // the layout is built once; a second call only swaps the callback
    DialogLayout layout(kLayout);
    if (!layout.root()) return;
    layout_ = layout.root();
    // The parent may stand anywhere; the layout goes to the window's centre in its space.
    layout_->setPosition(VisibleWindow().centre());
    addChild(layout_);
    GameConfig* config = GameConfig::GetInstance();
    layout.setText("title", config->GetText(titleId));
    layout.fitText("title", kSmallestTitle);
    layout.setText("yes", config->GetText(yesId));
    layout.setText("no", config->GetText(noId));
    BindClick(layout.button("btn_yes"), [this] {
        if (!onYes_) return;
        // Closing first: the callback may close the parent, and a second tap meets a closing dialog.
        std::function<void()> yes = onYes_;
        Close();
        yes();
    });
    BindClose(layout.button("btn_no"));
}
