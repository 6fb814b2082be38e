// PraiseUI: the star-rating prompt ("res/praise_ui.csb"), a sheet that rises
// from the bottom over a dim backdrop; opened as UI_PRAISE.
//
// A star lights the stars up to it, sends "stars:N", opens the store page for
// five, marks the prompt done (praiseDone, saved at once) and closes. "No
// thanks" ("btn_close") closes and marks it done too, with no page and no
// event. Taps elsewhere and the back key change nothing.
#pragma once

#include "dialogs/DialogBase.h"

class HostServices;
namespace te {
class Touch;
}

class PraiseUI : public DialogBase
{
public:
    static PraiseUI* create(HostServices* host);
    bool init(HostServices* host);

    // The closing slide: the sheet sinks in 0.2 s, the backdrop fades, the
    // node goes after 0.2 s. The registry's close for UI_PRAISE.
    void PlayClose();

    // The star under a window-space point (in design points), or -1.
    int StarAt(const te::Vec2& world) const;
    // What a tap on star i does.
    void OnStar(int index);

protected:
    void Leave() override;

private:
    bool onTouchBegan(te::Touch* touch);
    void markDone();

    HostServices* host_ = nullptr;
    te::Node* root_ = nullptr;
    te::Node* stars_ = nullptr;
    bool closingPlayed_ = false;
};
