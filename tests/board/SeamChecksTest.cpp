// The host interfaces refuse a call their callers must never make, whoever
// implements them; a call that meets them reaches the implementation.
#include "support/FakeBoardHost.h"
#include "support/FakeScreenHosts.h"

#include <gtest/gtest.h>

#include <functional>

TEST(SeamChecks, ACallOutsideItsPreconditionsStopsTheRun)
{
#if !defined(TE_CHECKS) || TE_CHECKS
    struct Case
    {
        const char* condition;
        std::function<void(FakeScreenHosts&, FakeBoardHost&)> call;
    };
    const Case cases[] = {
        {"imageId > 0", [](FakeScreenHosts&, FakeBoardHost& b) { b.CloseDrawPanel(0, false, false); }},
        {"percent <= 100", [](FakeScreenHosts&, FakeBoardHost& b) { b.OnBoardProgress(7, 101); }},
        {"event.empty", [](FakeScreenHosts&, FakeBoardHost& b) { b.tjEvent(""); }},
        {"imageId > 0", [](FakeScreenHosts& s, FakeBoardHost&) { s.navigator.ShowDrawPanel(-3, true); }},
        {"dialogId > 0", [](FakeScreenHosts& s, FakeBoardHost&) { s.navigator.ShowUI(0, 0); }},
        {"pictureId >= 0", [](FakeScreenHosts& s, FakeBoardHost&) { s.navigator.OpenEditor(-1); }},
        {"photoId > 0", [](FakeScreenHosts& s, FakeBoardHost&) { s.works.RemovePhoto(0); }},
        {"path.empty", [](FakeScreenHosts& s, FakeBoardHost&) { s.services.ShareImage(""); }},
    };
    for (const Case& c : cases) {
        FakeScreenHosts screens;
        FakeBoardHost board;
        EXPECT_DEATH(c.call(screens, board), c.condition) << c.condition;
    }
#endif
    // Within them, the call goes through unchanged.
    FakeScreenHosts screens;
    FakeBoardHost board(&screens.log);
    board.OnBoardProgress(7, 100);
    screens.navigator.OpenEditor(0);
    screens.works.AddPhoto(2000);
    EXPECT_EQ(screens.log.Lines(),
              (std::vector<std::string>{"OnBoardProgress 7 100", "OpenEditor 0", "AddPhoto 2000"}));
}
