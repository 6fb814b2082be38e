// The question before leaving a changed drawing: text 815, yes 7, no 6.
//
// The confirmation of the common dialogs (zbDialog1) is built on another
// branch; this is the one place the editor asks, so it changes here alone.
#pragma once

#include "dialogs/DialogBase.h"

#include <functional>

class LeaveConfirm : public DialogBase
{
public:
    // onYes runs after the question has closed.
    static LeaveConfirm* create(std::function<void()> onYes);
    using DialogBase::init;
    bool init(std::function<void()> onYes);
};
