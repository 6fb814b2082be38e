// NoticeUI: the platform message box as the game draws it — a modal box with
// the message and one OK button, over whatever is on screen. The frame loop
// runs on behind it; the back key or OK closes it. One shows at a time: a
// message already showing or waiting is not shown again, another waits until
// the one showing is closed.
#pragma once

#include "dialogs/DialogBase.h"

#include <deque>
#include <string>

namespace te {
class Scene;
}

class NoticeUI : public DialogBase
{
public:
    // Above every panel and dialog of the game scene.
    static constexpr int kZOrder = 1000;
    static constexpr const char* kName = "notice_ui";

    static NoticeUI* create(const std::string& text);
    using DialogBase::init;
    bool init(const std::string& text);
    const std::string& Text() const { return text_; }

    // Shows the text over the scene, unless a notice with the same text is
    // open there; returns the notice showing it (null without a scene, and
    // while the text waits behind another notice).
    static NoticeUI* Show(te::Scene* scene, const std::string& text);
    // From now on every message box is a notice on the running scene.
    static void TakeOverMessageBox();

protected:
    // Gone, it lets the first waiting message show.
    void Leave() override;

private:
    static std::deque<std::string>& Waiting();
    std::string text_;
};
