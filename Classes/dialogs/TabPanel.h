// TabPanel: a tab of the game scene's bottom menu (home, works, make, settings).
//
// The game scene builds each tab on its first visit and afterwards only hides
// and shows it; the notifications tell a tab that a picture's work changed, so
// that it redraws what it shows of it. A tab reaches the game scene only through
// the interfaces it is made with.
#pragma once

#include "engine/scene/Node.h"

class TabPanel : public te::Node
{
public:
    // Shows the panel again (it stays alive, hidden, between visits).
    virtual void open();
    // Hides it while another screen takes its place.
    virtual void close();

    // A catalogue picture's work changed, or was deleted.
    virtual void OnChangedImage(int imageId) {}
    virtual void RemoveImage(int imageId) {}
    // A photo or editor picture was added, changed, or was deleted.
    virtual void OnAddPhoto(int photoId) {}
    virtual void OnChangePhoto(int photoId) {}
    virtual void OnRemovePhoto(int photoId) {}
};
