// The works gallery tab.
#pragma once

#include "engine/scene/Node.h"

class Game;

class MyWorksPanel : public te::Node
{
public:
    static MyWorksPanel* create();
    bool init() override;
    // Shows the panel again (it stays alive, hidden, between visits).
    void open();
    // A picture's work changed or was deleted.
    void OnChangedImage(int imageId);
    void RemoveImage(int imageId);

    // The game scene; not owned.
    Game* game = nullptr;
};
