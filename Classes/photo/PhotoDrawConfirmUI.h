// The dialog of one photo or editor picture of the make tab (dialog 6):
// continue, reset, delete and share.
#pragma once

#include "dialogs/DialogBase.h"

class ScreenNavigator;
class WorksOperations;

class PhotoDrawConfirmUI : public DialogBase
{
public:
    static PhotoDrawConfirmUI* create(ScreenNavigator* navigator, WorksOperations* works);
    using DialogBase::init;
    bool init(ScreenNavigator* navigator, WorksOperations* works);

    void SetImage(int id);
    int GetPhotoId() const { return photoId; }
    // No picture data file: a picture of the editor, continued there.
    bool IsEditorPicture() const { return isEditorPicture; }

    void OnBtnClose();
    void OnBtnShare();
    void OnBtnReset();
    void OnBtnDelete();
    void OnBtnDraw();

private:
    ScreenNavigator* navigator_ = nullptr;
    WorksOperations* works_ = nullptr;
    te::Node* rootNode_ = nullptr;
    te::Node* bg_ = nullptr;
    int photoId = 0;
    bool isEditorPicture = false;
};
