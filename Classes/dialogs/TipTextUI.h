// TipTextUI: a one-line tip over the board ("res/tip_text.csb"), opened as
// UI_TIP_TEXT with a text id. Modal; its close button and the back key close it
// through the registry.
#pragma once

#include "dialogs/DialogBase.h"

namespace te::ui {
class Text;
}

class TipTextUI : public DialogBase
{
public:
    static TipTextUI* create();
    bool init() override;
    void setTipTextID(int textId);

private:
    te::ui::Text* tipText_ = nullptr;
};
