#include "dialogs/TipTextUI.h"

#include "content/GameConfig.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
const char* const kLayout = "res/tip_text.csb";
}

TipTextUI* TipTextUI::create()
{
    return te::createAutoreleased<TipTextUI>();
}

bool TipTextUI::init()
{
    DialogDef def;
    def.backdrop = DialogDef::Backdrop::Dark;
    def.alpha = DialogDef::kDimAlpha;
    def.backKey = DialogDef::BackKey::Close;
    if (!DialogBase::init(def)) return false;
    setName("tip_text_ui");
    setPosition(VisibleWindow().centre());
    DialogLayout layout(kLayout);
    if (layout.root()) {
        addChild(layout.root());
        tipText_ = dynamic_cast<te::ui::Text*>(layout.need("tip_text"));
        BindClose(layout.button("btn_close"));
    }
    return true;
}

void TipTextUI::setTipTextID(int textId)
{
    if (tipText_) tipText_->setString(GameConfig::GetInstance()->GetText(textId));
}
