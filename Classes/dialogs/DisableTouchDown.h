// Makes a node modal: it swallows every touch that reaches it.
#pragma once

namespace te {
class Node;
class TouchListenerOneByOne;
} // namespace te

// Binds to the node (drawn-order priority) a one-by-one listener that claims
// and swallows every touch that begins, wherever it lands in the window and
// however many fingers are down. Listeners drawn above the node still hear
// their touches first; nothing drawn below it hears any, not even an
// all-at-once listener. The listener lives as long as the node.
te::TouchListenerOneByOne* DisableTouchDown(te::Node* node);
