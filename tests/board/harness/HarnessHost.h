// The board's host in the harness: records every call in the desktop host's
// call log, so tests read the same lines whichever host ran.
#pragma once

#include "board/BoardHost.h"
#include "platform/HostCallLog.h"

#include <functional>
#include <string>
#include <vector>

class HarnessHost : public BoardHost
{
public:
    // Appends to path; false when it cannot be opened.
    bool Open(const std::string& path);
    // Called when the board asks to close (after the line is logged).
    void SetOnClose(std::function<void(int imageId, bool refresh, bool firstCompleted)> onClose)
    {
        onClose_ = std::move(onClose);
    }
    void SetWorksImagePath(std::function<std::string(int imageId, bool isPhoto)> path)
    {
        imagePath_ = std::move(path);
    }

    void DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted) override;
    void DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                           bool nextIsPhoto) override;
    void DoShowRatingPrompt() override;
    void DoShowHalfPictureTip(int textId) override;
    void DoShareWork(int imageId, bool reload, bool isPhoto) override;
    void DoTjStartImage(int imageId) override;
    void DoTjCompletedImage(int imageId) override;
    void DoTjEvent(const std::string& event) override;
    void DoShakePhone(int times) override;
    // The harness's window keeps the title it opened with.
    void DoOnBoardProgress(int, int) override {}

private:
    void Log(const std::string& method, const std::vector<HostArg>& args);
    HostCallLog log_;
    std::function<void(int, bool, bool)> onClose_;
    std::function<std::string(int, bool)> imagePath_;
};
