// The make/photo tab tab.
#pragma once

#include "engine/scene/Node.h"

class MakeMainPanel : public te::Node
{
public:
    static MakeMainPanel* create();
    bool init() override;
    // Shows the panel again (it stays alive, hidden, between visits).
    void open();
    // A photo picture's work changed.
    void OnChangePhoto(int photoId);
};
