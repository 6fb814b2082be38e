// What the page around the game does for it, in the page's own script
// (web.js): storage in IndexedDB, downloads, sharing, the URL's parameters.
#pragma once

#include <string>

namespace WebPage {

// A parameter of the page's address ("?lang=de" gives "de"); "" when absent.
std::string Parameter(const std::string& name);
// The page's origin with a closing slash ("http://127.0.0.1:8080/").
std::string Origin();
// The browser's preferred language ("de-AT").
std::string BrowserLanguage();
// Whether another tab of the game holds the writable folder: this one must
// not start the game on it (nor write it back).
bool FolderInUse();
// Whether IndexedDB could not give the saved folder: the game plays on an
// empty one, which the page never writes back over what was saved.
bool FolderUnread();
// Writes the writable folder back to IndexedDB soon; calls that come while a
// write is running make one more afterwards, so the last save is always kept.
void PersistSoon();
enum class Shared {
    Sheet,      // the browser's share sheet is open: the player sees it
    Downloaded, // the browser cannot share files: it was downloaded under a stamped name
    Failed,     // the file could not be read
};
// Offers the file for sharing (the Web Share API where the browser has one),
// else downloads it under a stamped name.
Shared Share(const std::string& path);
// Downloads the file as PREFIX-YYYYMMDD-HHMMSS EXT; REMOVE deletes the game's
// copy after. False when the file could not be read.
bool Download(const std::string& path, const std::string& prefix, const std::string& extension, bool remove);
void Vibrate(int milliseconds);
// Opens the address in a new tab; nothing when it is empty.
void OpenAddress(const std::string& address);
// Opens the browser's image picker; the picked image reaches the game as the
// album's photo (tintabel_album_picked).
void PickImage();
// Opens the browser's file picker for a backup ZIP; the picked file reaches
// the game as a dropped backup does (tintabel_backup_dropped), asked about first.
void PickBackup();
// Whether the browser has a camera to offer (asking for it may still be refused).
bool CameraAvailable();
// Starts the browser's camera (the rear one first); its frames reach the game
// through tintabel_camera_frame, a refusal through tintabel_camera_refused.
void StartCamera();
void StopCamera();
// The other camera: front for rear and back again.
void SwitchCamera();
// Says on the page that the game (or, in a tab whose folder is in use, its
// notice) is showing, for tests and for the loading screen.
void MarkStarted();

} // namespace WebPage
