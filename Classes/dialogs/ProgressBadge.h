// The progress ring every picture tile of a started, unfinished work wears in
// its bottom-right corner, opposite the completed mark: a small white disc
// whose ring fills clockwise, the percentage inside, drawn from the player
// database's filled and total counts (no file is read).
#pragma once

#include "engine/core/Geometry.h"

namespace te {
class Node;
}

namespace progressbadge {

// Whole percent rounded down (at least 1), so only a finished picture would
// read 100; -1 for nothing to show: not begun (a restarted work too),
// finished, or counts that make no sense.
int Percent(int filledGrids, int totalGrids);
// Puts the ring (a sprite named "progress", its tag the percentage) on the
// tile centred at `at`, or takes it away when percent < 0.
void Set(te::Node* tile, int percent, const te::Vec2& at);

} // namespace progressbadge
