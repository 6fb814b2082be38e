// ScreenHost: what every screen above the board (galleries, dialogs, the photo
// tab, the editor) asks of the game scene.
//
// Screens never include the game scene; the shell implements this interface
// and hands it to each screen it makes. Every call is made on the main thread.
#pragma once

#include <string>

namespace te {
class Node;
}
class CameraSink;

class ScreenHost
{
public:
    virtual ~ScreenHost() = default;

    // Opens the colouring board on a picture. isPhoto says which kind of picture
    // the id names (a photo or editor picture, or a catalogue picture): the ids
    // overlap, so the caller who knows says it.
    virtual void ShowDrawPanel(int imageId, bool isPhoto) = 0;

    // The registered dialogs by id (dialogs/DialogIds.h).
    virtual void ShowUI(int dialogId, int argument) = 0;
    virtual void CloseUI(int dialogId) = 0;
    // Null when that dialog is not open.
    virtual te::Node* GetUI(int dialogId) const = 0;

    // A catalogue picture's work changed (removed: it was deleted): cached
    // thumbnails are dropped and every gallery redraws the picture's tile.
    virtual void RefreshImage(int imageId, bool removed) = 0;
    // The same for a photo or editor picture.
    virtual void RefreshPhoto(int photoId) = 0;
    // The work operations of the works gallery: files, record and tiles together.
    virtual void ResetWorks(int imageId) = 0;
    virtual void RemoveWorks(int imageId) = 0;

    // Opens sharing for a work (reload: its works image changed since the last share).
    virtual void ShareWork(int imageId, bool reload, bool isPhoto) = 0;

    // Writes a backup of every work and hands it to the host to keep (the
    // settings tab); a backup that cannot be made tells the player.
    virtual void SaveBackup() {}

    // The host application's services, forwarded unchanged.
    virtual void ShareImage(const std::string& path) = 0;
    virtual void Praise() = 0;
    virtual void ContactUs() = 0;
    virtual void tjEvent(const std::string& event) = 0;
    // Whether the host shows the featured picture's page in the home carousel.
    virtual bool IsShowAdBanner() { return false; }

    // The host's camera and album. A host without them answers as a phone
    // without a camera does: nothing is available and nothing arrives.
    virtual bool IsCameraAvailable() { return false; }
    // Without a camera this tells the player (text 130) instead.
    virtual void StartCameraDevice() {}
    virtual void StopCameraDevice() {}
    virtual void SwitchCamera() {}
    virtual void PickPhotoInAlbum() {}
    // Tells the player to allow camera access (text 131).
    virtual void TipCameraAccessSetting() {}
    // Where the host's frames and picked photos go from now on; null drops
    // them. Not owned: the sink must outlive every host thread.
    virtual void SetCameraSink(CameraSink* sink) {}
};
