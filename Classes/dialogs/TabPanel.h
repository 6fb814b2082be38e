// TabPanel: a tab of the game scene's bottom menu (home, works, make, settings).
//
// The game scene builds each tab on its first visit and afterwards only hides
// and shows it; the notifications tell a tab that a picture's work changed, so
// that it redraws what it shows of it. A tab reaches the game scene only through
// the ScreenHost it is given.
#pragma once

#include "engine/scene/Node.h"

class ScreenHost;

class TabPanel : public te::Node
{
public:
    // Shows the panel again (it stays alive, hidden, between visits).
    virtual void open();

    // A catalogue picture's work changed, or was deleted.
    virtual void OnChangedImage(int imageId) {}
    virtual void RemoveImage(int imageId) {}
    // A photo or editor picture's work changed.
    virtual void OnChangePhoto(int photoId) {}

    // The game scene, through its interface; not owned.
    ScreenHost* host = nullptr;
};

// Makes a tab for host: its init sees the host already set.
template <class T> T* CreateTabPanel(ScreenHost* host)
{
    T* panel = new T();
    panel->host = host;
    return te::initAutoreleased(panel);
}
