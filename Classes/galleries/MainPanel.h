// The home gallery tab.
#pragma once

#include "engine/scene/Node.h"

class Game;

class MainPanel : public te::Node
{
public:
    static MainPanel* create();
    bool init() override;
    // Shows the panel again (it stays alive, hidden, between visits).
    void open();
    // A picture's work changed: its tile is redrawn.
    void OnChangedImage(int imageId);

    // The game scene; not owned.
    Game* game = nullptr;
};
