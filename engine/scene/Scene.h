// The root of a running scene graph, the size of the visible design area.
#pragma once

#include "engine/scene/Node.h"

namespace te {

class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;
};

} // namespace te
