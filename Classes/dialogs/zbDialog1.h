// zbDialog1: the yes/no confirmation ("res/dialog1.csb") a dialog puts over itself.
//
//   auto* confirm = zbDialog1::create();
//   confirm->SetParam(702, 7, 6, [this] { ResetTheWork(); });
//   addChild(confirm);   // a child of the asking dialog
//
// "yes" runs the callback once and removes the confirmation; without a
// callback it does nothing. "no" removes it. It has no back key of its own:
// the key goes on to the dialog underneath, which closes and takes the
// confirmation with it, so the key never counts as "yes".
#pragma once

#include "dialogs/DialogBase.h"

#include <functional>

class zbDialog1 : public DialogBase
{
public:
    static zbDialog1* create();
    bool init() override;

    // Loads the layout and sets its texts by text id; onYes may be empty.
    void SetParam(int titleId, int yesId, int noId, std::function<void()> onYes);

private:
    std::function<void()> onYes_;
    te::Node* layout_ = nullptr;
};
