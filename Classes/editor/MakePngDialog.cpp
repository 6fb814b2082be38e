#include "editor/MakePngDialog.h"

#include "editor/CMake_PNG.h"

te::Node* CreateMakePngDialog(ScreenNavigator* navigator, WorksOperations* works, int pictureId)
{
    CMake_PNG* editor = CMake_PNG::create(navigator, works, 100, 100);
    if (editor && pictureId != 0) editor->pushImageByID(pictureId);
    return editor;
}
