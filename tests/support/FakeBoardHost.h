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

    void CloseDrawPanel(int imageId, bool refresh, bool firstCompleted) override;
    void ShowRatingPrompt() override;
    void ShowHalfPictureTip(int textId) override;
    void ShareWork(int imageId, bool reload, bool isPhoto) override;
    void OnBoardProgress(int imageId, int percent) override;
    void tjStartImage(int imageId) override;
    void tjCompletedImage(int imageId) override;
    void tjEvent(const std::string& event) override;
    void ShakePhone(int times) override;

private:
    RecordedCalls own_;

public:
    RecordedCalls& log;
};
