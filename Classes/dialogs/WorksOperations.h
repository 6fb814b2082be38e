// WorksOperations: the changes a screen makes to the player's works. Each
// does the files, the player database record and every gallery's tiles
// together, so that no screen leaves one of them behind.
//
// The shell implements it. Every call is made on the main thread.
#pragma once

class WorksOperations
{
public:
    virtual ~WorksOperations() = default;

    // A catalogue picture's work starts over, or goes altogether.
    virtual void ResetWorks(int imageId) = 0;
    virtual void RemoveWorks(int imageId) = 0;

    // A new photo or editor picture, whose files and list entry are written:
    // it shows first in the make tab.
    virtual void AddPhoto(int photoId) = 0;
    // A photo or editor picture changed on disk: its cached images are
    // dropped and the galleries redraw it.
    virtual void RefreshPhoto(int photoId) = 0;
    // A photo or editor picture's work starts over; or the picture goes with
    // every file of it and its list entry.
    virtual void ResetPhoto(int photoId) = 0;
    virtual void RemovePhoto(int photoId) = 0;
};
