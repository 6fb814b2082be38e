#include "editor/MakePngDialog.h"

#include "editor/CMake_PNG.h"

te::Node* CreateMakePngDialog(ScreenHost* host, int pictureId)
{
    CMake_PNG* editor = CMake_PNG::create(host, 100, 100);
    if (editor && pictureId != 0) editor->pushImageByID(pictureId);
    return editor;
}
