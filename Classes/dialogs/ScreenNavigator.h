// ScreenNavigator: how a screen takes the player to another screen: the
// colouring board, a dialog by id, the share screen, the pixel editor.
//
// Screens never include the game scene; the shell implements this interface
// and hands it to the screens that move on. Every call is made on the main
// thread.
#pragma once

class ScreenNavigator
{
public:
    virtual ~ScreenNavigator() = default;

    // Opens the colouring board on a picture. isPhoto says which kind of picture
    // the id names (a photo or editor picture, or a catalogue picture): the ids
    // overlap, so the caller who knows says it.
    virtual void ShowDrawPanel(int imageId, bool isPhoto) = 0;

    // The registered dialogs by id (dialogs/DialogIds.h).
    virtual void ShowUI(int dialogId, int argument) = 0;
    virtual void CloseUI(int dialogId) = 0;

    // Opens sharing for a work (reload: its works image changed since the last share).
    virtual void ShareWork(int imageId, bool reload, bool isPhoto) = 0;

    // The pixel editor takes the screen from the make tab, on a new drawing
    // (0) or on an editor picture; once it has closed, the tab comes back.
    virtual void OpenEditor(int pictureId) = 0;
    virtual void ReturnFromEditor() = 0;
};
