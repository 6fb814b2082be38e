// How the dialog registry makes the editor: a new picture (argument 0) or a
// reopened editor picture (its id).
#pragma once

namespace te {
class Node;
}
class ScreenNavigator;
class WorksOperations;

te::Node* CreateMakePngDialog(ScreenNavigator* navigator, WorksOperations* works, int pictureId);
