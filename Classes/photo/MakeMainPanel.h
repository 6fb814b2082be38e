// The make/photo tab: one scrolling page with the editor and camera entries
// on top and the player's photo and editor pictures below.
#pragma once

#include "dialogs/TabPanel.h"

class PhotoPanel;
class ScreenNavigator;

class MakeMainPanel : public TabPanel
{
public:
    static MakeMainPanel* create(ScreenNavigator* navigator);
    bool init() override;
    void open() override;
    void close() override;
    void OnAddPhoto(int photoId) override;
    void OnChangePhoto(int photoId) override;
    void OnRemovePhoto(int photoId) override;

    PhotoPanel* GetPhotoPanel() const { return photoPanel; }

private:
    ScreenNavigator* navigator_ = nullptr;
    PhotoPanel* photoPanel = nullptr;
};
