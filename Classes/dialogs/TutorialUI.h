// TutorialUI: four window-sized guide pages ("res/guide1.csb" … "res/guide4.csb")
// in a page view with a page indicator. Exactly one page's timeline runs,
// looping: the page shown. Not a registered dialog: it is added to the scene
// itself, above the game scene.
//
// First run: only the last page's OK button ("btn_ok", text 600) leaves it,
// and the back key is swallowed. From the settings (ShowCloseButton), a close
// button and the back key leave it too. A guide set whose last page has no
// usable OK button gets the close button by itself, so nobody is trapped.
#pragma once

#include "dialogs/DialogBase.h"

#include <vector>

namespace te::ui {
class PageView;
class Timeline;
} // namespace te::ui

class TutorialUI : public DialogBase
{
public:
    static constexpr int kPageCount = 4;

    static TutorialUI* create();
    ~TutorialUI() override;
    bool init() override;

    // Adds the close button (once) and lets the back key close the tutorial.
    void ShowCloseButton();
    bool IsCloseButtonShown() const { return closeButtonShown_; }
    // Runs the page's timeline from frame 0, looping, and returns the one that
    // ran to frame 0, paused. The playing page or an index outside the pages changes nothing.
    void OnShowPage(int index);
    int GetPlayingPage() const { return playingPage_; }

    te::ui::PageView* GetPageView() const { return pageView_; }
    te::ui::Timeline* GetTimeline(int index) const;

private:
    bool addPage(int index);
    // Where the page dots go, above the window's centre.
    float DotsAboveCentre() const;
    void OnBtnOk();

    te::ui::PageView* pageView_ = nullptr;
    std::vector<te::ui::Timeline*> timelines_; // retained
    std::vector<te::Node*> roots_;             // retained
    int playingPage_ = -1;
    bool closeButtonShown_ = false;
};
