// DrawConfirmUI: the work dialog. A started picture large, with continue,
// share, restart, delete and close; restart and delete ask first, in a
// yes/no question over the dialog. The back key closes the dialog with any
// question inside it.
#pragma once

#include "dialogs/DialogBase.h"

class HostServices;
class ScreenNavigator;
class WorksOperations;

class DrawConfirmUI : public DialogBase
{
public:
    static constexpr float kPictureSide = 360;

    static DrawConfirmUI* create(ScreenNavigator* navigator, WorksOperations* works, HostServices* services);
    bool init(ScreenNavigator* navigator, WorksOperations* works, HostServices* services);

    // Shows the work's picture: its works image, else the catalogue preview.
    void SetImage(int imageId);
    int GetImageId() const { return imageId_; }
    te::Node* GetHolder() const { return attach_; }

    void OnBtnDraw();
    void OnBtnReset();
    void OnBtnDelete();
    void OnBtnShare();
    void OnBtnClose();

private:
    // Puts the yes/no question over the dialog; yes runs onYes.
    void Ask(int questionTextId, void (DrawConfirmUI::*onYes)());
    void Restart();
    void Delete();

    ScreenNavigator* navigator_ = nullptr;
    WorksOperations* works_ = nullptr;
    HostServices* services_ = nullptr;
    te::Node* attach_ = nullptr;
    te::Node* bg_ = nullptr;
    int imageId_ = 0;
};
