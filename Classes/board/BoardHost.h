// BoardHost: everything the colouring board asks of the world around it.
//
// The board never includes the game scene or the platform agent; the game scene
// (and, in tests, the board harness and the test fakes) implements this
// interface and hands it to DrawPanel::create. Every call is made on the main
// thread and returns at once.
//
// The public calls check what their callers must meet and pass on to the
// private Do* functions an implementation overrides.
#pragma once

#include "engine/core/Check.h"

#include <string>

class BoardHost
{
public:
    virtual ~BoardHost() = default;

    // The board is done: slide it out and remove it. refresh is true when the
    // work's files were written during this visit, so galleries must redraw
    // the picture's tile; firstCompleted is true when a save of this visit
    // completed the picture for the first time.
    void CloseDrawPanel(int imageId, bool refresh, bool firstCompleted)
    {
        TE_CHECK(imageId > 0);
        DoCloseDrawPanel(imageId, refresh, firstCompleted);
    }

    // The board is done, as CloseDrawPanel says, and the picture nextId (a
    // photo picture when nextIsPhoto) opens on a new board in its place.
    void OpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId, bool nextIsPhoto)
    {
        TE_CHECK(imageId > 0 && nextId > 0);
        DoOpenNextPicture(imageId, refresh, firstCompleted, nextId, nextIsPhoto);
    }

    // Asks the player to rate the game (after a completion, when the player
    // has completed enough pictures and has not rated yet).
    void ShowRatingPrompt() { DoShowRatingPrompt(); }
    // Explains half pictures, with the text of the given text id, on the
    // player's first half picture.
    void ShowHalfPictureTip(int textId)
    {
        TE_CHECK(textId > 0);
        DoShowHalfPictureTip(textId);
    }

    // Opens sharing for the work whose works image the board has just written
    // (reload: the image changed since the last share) or left as it was.
    void ShareWork(int imageId, bool reload, bool isPhoto)
    {
        TE_CHECK(imageId > 0);
        DoShareWork(imageId, reload, isPhoto);
    }

    // The picture's progress in percent (filled right cells, rounded down):
    // once the board has loaded, and again whenever it changes.
    void OnBoardProgress(int imageId, int percent)
    {
        TE_CHECK(imageId > 0 && percent >= 0 && percent <= 100);
        DoOnBoardProgress(imageId, percent);
    }

    // Analytics and vibration, forwarded unchanged to the host application.
    void tjStartImage(int imageId)
    {
        TE_CHECK(imageId > 0);
        DoTjStartImage(imageId);
    }
    void tjCompletedImage(int imageId)
    {
        TE_CHECK(imageId > 0);
        DoTjCompletedImage(imageId);
    }
    void tjEvent(const std::string& event)
    {
        TE_CHECK(!event.empty());
        DoTjEvent(event);
    }
    void ShakePhone(int times)
    {
        TE_CHECK(times > 0);
        DoShakePhone(times);
    }

private:
    virtual void DoCloseDrawPanel(int imageId, bool refresh, bool firstCompleted) = 0;
    virtual void DoOpenNextPicture(int imageId, bool refresh, bool firstCompleted, int nextId,
                                   bool nextIsPhoto) = 0;
    virtual void DoShowRatingPrompt() = 0;
    virtual void DoShowHalfPictureTip(int textId) = 0;
    virtual void DoShareWork(int imageId, bool reload, bool isPhoto) = 0;
    virtual void DoOnBoardProgress(int imageId, int percent) = 0;
    virtual void DoTjStartImage(int imageId) = 0;
    virtual void DoTjCompletedImage(int imageId) = 0;
    virtual void DoTjEvent(const std::string& event) = 0;
    virtual void DoShakePhone(int times) = 0;
};
