// The make/photo tab: one scrolling page with the editor and camera entries
// on top and the player's photo and editor pictures below.
#pragma once

#include "dialogs/TabPanel.h"

class PhotoPanel;

class MakeMainPanel : public TabPanel
{
public:
    static MakeMainPanel* create(ScreenHost* host);
    bool init() override;
    void open() override;
    void OnChangePhoto(int photoId) override;

    PhotoPanel* GetPhotoPanel() const { return photoPanel; }

private:
    PhotoPanel* photoPanel = nullptr;
};
