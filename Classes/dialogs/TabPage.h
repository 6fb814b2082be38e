// The plain page a tab shows until its own content is built: white, with the
// tab's name in the middle of the space above the menu.
#pragma once

namespace te {
class Node;
}

// Sizes the panel to the window and adds the page and its title (named "title").
void AddTabPage(te::Node* panel, int titleTextId);
