// BoardHost: everything the colouring board asks of the world around it.
//
// The board never includes the game scene or the platform agent; the game scene
// (and, in tests, the board harness) implements this interface and hands it to
// DrawPanel::create. Every call is made on the main thread and returns at once.
#pragma once

#include <string>

class BoardHost
{
public:
    virtual ~BoardHost() = default;

    // The board is done: slide it out and remove it. refresh is true when the
    // work's files were written during this visit, so galleries must redraw
    // the picture's tile; firstCompleted is true when a save of this visit
    // completed the picture for the first time.
    virtual void CloseDrawPanel(int imageId, bool refresh, bool firstCompleted) = 0;

    // Asks the player to rate the game (after a completion, when the player
    // has completed enough pictures and has not rated yet).
    virtual void ShowRatingPrompt() = 0;
    // Explains half pictures, with the text of the given text id, on the
    // player's first half picture.
    virtual void ShowHalfPictureTip(int textId) = 0;

    // Opens sharing for the work whose works image the board has just written
    // (reload: the image changed since the last share) or left as it was.
    virtual void ShareWork(int imageId, bool reload, bool isPhoto) = 0;

    // The picture's progress in percent (filled right cells, rounded down):
    // once the board has loaded, and again whenever it changes.
    virtual void OnBoardProgress(int imageId, int percent) = 0;

    // Analytics and vibration, forwarded unchanged to the host application.
    virtual void tjStartImage(int imageId) = 0;
    virtual void tjCompletedImage(int imageId) = 0;
    virtual void tjEvent(const std::string& event) = 0;
    virtual void ShakePhone(int times) = 0;
};
