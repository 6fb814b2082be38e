// FinishReward: what the board plays when the last cell is filled — a burst of
// sparkles over the finished picture, the tool bar sliding away, the share
// button pulsing twice, and on a half picture the finishing text. The picture
// stays on the board, zoomable; nothing is saved or sent here. The tool bar is
// away only while the player admires: the first touch on the board brings it
// back (a half picture's "clear" lives there).
#pragma once

#include "board/logic/BoardGeometry.h"
#include "board/logic/BoardModel.h"

#include "engine/core/Math.h"

#include <vector>

namespace te {
class Node;
}

// Where count sparkles go: numbered cells spread over the picture on a
// lattice, each the numbered cell nearest its lattice point, in the panel's
// points with the board resting at its fit, centred on boardCentre.
std::vector<te::Vec2> FinishSpots(const BoardModel& model, const BoardFrame& frame, te::Vec2 boardCentre,
                                  int count);

// What the reward moves about on the panel.
struct FinishStage
{
    te::Node* panel = nullptr;
    te::Node* tools = nullptr;       // may be null
    te::Node* shareButton = nullptr; // may be null
    float paletteHeight = 0;
};

class FinishReward
{
public:
    // Once per visit; a half picture's burst waits for its text.
    void Play(const FinishStage& stage, const BoardModel& model, const BoardFrame& frame,
              te::Vec2 boardCentre, bool halfPicture);
    // The player is back at work on the finished picture (a touch on the
    // board): the tool bar returns, or never leaves if it has not yet.
    void ReturnTools();
    bool Playing() const { return playing_; }
    // From the finish until the burst is gone and everything is at rest.
    static float Seconds(bool halfPicture);

    // The half picture's text sweeps across the top of the board.
    static void PlayHalfText(te::Node* boardNode, const BoardFrame& frame);

private:
    bool playing_ = false;
    bool toolsReturned_ = false;
    te::Node* tools_ = nullptr;
    te::Vec2 toolsHome_;
};
