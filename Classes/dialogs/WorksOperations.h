// WorksOperations: the changes a screen makes to the player's works. Each
// does the files, the player database record and every gallery's tiles
// together, so that no screen leaves one of them behind.
//
// The shell implements it. Every call is made on the main thread. The public
// calls check what their callers must meet and pass on to the private Do*
// functions an implementation overrides.
#pragma once

#include "engine/core/Check.h"

class WorksOperations
{
public:
    virtual ~WorksOperations() = default;

    // A catalogue picture's work starts over, or goes altogether.
    void ResetWorks(int imageId)
    {
        TE_CHECK(imageId > 0);
        DoResetWorks(imageId);
    }
    void RemoveWorks(int imageId)
    {
        TE_CHECK(imageId > 0);
        DoRemoveWorks(imageId);
    }

    // A new photo or editor picture, whose files and list entry are written:
    // it shows first in the make tab.
    void AddPhoto(int photoId)
    {
        TE_CHECK(photoId > 0);
        DoAddPhoto(photoId);
    }
    // A photo or editor picture changed on disk: its cached images are
    // dropped and the galleries redraw it.
    void RefreshPhoto(int photoId)
    {
        TE_CHECK(photoId > 0);
        DoRefreshPhoto(photoId);
    }
    // A photo or editor picture's work starts over; or the picture goes with
    // every file of it and its list entry.
    void ResetPhoto(int photoId)
    {
        TE_CHECK(photoId > 0);
        DoResetPhoto(photoId);
    }
    void RemovePhoto(int photoId)
    {
        TE_CHECK(photoId > 0);
        DoRemovePhoto(photoId);
    }

private:
    virtual void DoResetWorks(int imageId) = 0;
    virtual void DoRemoveWorks(int imageId) = 0;
    virtual void DoAddPhoto(int photoId) = 0;
    virtual void DoRefreshPhoto(int photoId) = 0;
    virtual void DoResetPhoto(int photoId) = 0;
    virtual void DoRemovePhoto(int photoId) = 0;
};
