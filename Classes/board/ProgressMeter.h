// ProgressMeter: how far the picture is — the figure the host hears whenever
// it changes, and on a half picture the meter in the top bar (a percentage
// and a fill that rises with it).
#pragma once

#include "board/logic/BoardModel.h"

#include <string>

namespace te {
class Label;
class Node;
class Sprite;
} // namespace te

// Filled right cells in percent, rounded down; a half picture counts its
// player's columns only.
int ProgressPercent(const BoardModel& model, bool halfPicture);

class ProgressMeter
{
public:
    // Adds the meter to the top bar.
    void Build(te::Node* topBar);
    // Shows the meter (a half picture) or leaves it hidden.
    void ShowFor(bool halfPicture);
    // The meter's figure follows a half picture's progress.
    void Show(int percent);
    const std::string& Text() const { return text_; }
    // True when percent differs from the figure last reported, which it becomes.
    bool TakeReport(int percent);

private:
    te::Label* label_ = nullptr;
    te::Sprite* frame_ = nullptr;
    te::Sprite* fill_ = nullptr;
    std::string text_;
    int shown_ = -1;
    int reported_ = -1;
};
