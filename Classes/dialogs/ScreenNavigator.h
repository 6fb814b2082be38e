// ScreenNavigator: how a screen takes the player to another screen: the
// colouring board, a dialog by id, the share screen, the pixel editor.
//
// Screens never include the game scene; the shell implements this interface
// and hands it to the screens that move on. Every call is made on the main
// thread. The public calls check what their callers must meet and pass on to
// the private Do* functions an implementation overrides.
#pragma once

#include "engine/core/Check.h"

class ScreenNavigator
{
public:
    virtual ~ScreenNavigator() = default;

    // Opens the colouring board on a picture. isPhoto says which kind of picture
    // the id names (a photo or editor picture, or a catalogue picture): the ids
    // overlap, so the caller who knows says it.
    void ShowDrawPanel(int imageId, bool isPhoto)
    {
        TE_CHECK(imageId > 0);
        DoShowDrawPanel(imageId, isPhoto);
    }

    // The registered dialogs by id (dialogs/DialogIds.h).
    void ShowUI(int dialogId, int argument)
    {
        TE_CHECK(dialogId > 0);
        DoShowUI(dialogId, argument);
    }
    void CloseUI(int dialogId)
    {
        TE_CHECK(dialogId > 0);
        DoCloseUI(dialogId);
    }

    // Opens sharing for a work (reload: its works image changed since the last share).
    void ShareWork(int imageId, bool reload, bool isPhoto)
    {
        TE_CHECK(imageId > 0);
        DoShareWork(imageId, reload, isPhoto);
    }

    // The pixel editor takes the screen from the make tab, on a new drawing
    // (0) or on an editor picture; once it has closed, the tab comes back.
    void OpenEditor(int pictureId)
    {
        TE_CHECK(pictureId >= 0);
        DoOpenEditor(pictureId);
    }
    void ReturnFromEditor() { DoReturnFromEditor(); }

private:
    virtual void DoShowDrawPanel(int imageId, bool isPhoto) = 0;
    virtual void DoShowUI(int dialogId, int argument) = 0;
    virtual void DoCloseUI(int dialogId) = 0;
    virtual void DoShareWork(int imageId, bool reload, bool isPhoto) = 0;
    virtual void DoOpenEditor(int pictureId) = 0;
    virtual void DoReturnFromEditor() = 0;
};
