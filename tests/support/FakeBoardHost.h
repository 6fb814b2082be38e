// A board host that records every call the board makes, for board tests,
// rigs and benchmarks.
#pragma once

#include "board/BoardHost.h"
#include "support/RecordedCalls.h"

class FakeBoardHost : public BoardHost
{
public:
    // Records into shared, or into a record of its own.
    explicit FakeBoardHost(RecordedCalls* shared = nullptr) : log(shared ? *shared : own_) {}
    FakeBoardHost(const FakeBoardHost&) = delete;
    FakeBoardHost& operator=(const FakeBoardHost&) = delete;

    void DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted) override;
    void DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                           bool nextIsPhoto) override;
    void DoShowRatingPrompt() override;
    void DoShowHalfPictureTip(int textId) override;
    void DoShareWork(int imageId, bool reload, bool isPhoto) override;
    void DoOnBoardProgress(int imageId, int percent) override;
    void DoTjStartImage(int imageId) override;
    void DoTjCompletedImage(int imageId) override;
    void DoTjEvent(const std::string& event) override;
    void DoShakePhone(int times) override;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};
