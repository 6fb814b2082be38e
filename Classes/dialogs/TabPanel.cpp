#include "dialogs/TabPanel.h"

void TabPanel::open()
{
    setVisible(true);
    // A slide to the board and back may have left it elsewhere.
    setPosition(0, 0);
}

void TabPanel::close()
{
    setVisible(false);
}
