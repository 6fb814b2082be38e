// PaletteBar: the strip of colour buttons along the foot of the board — one
// round button per colour, the selection ring, the completed marks and the
// flash that announces the next colour. It reads the board's model for the
// colours and what is left of each; what choosing a colour does to the rest of
// the board (tools, highlight, zoom) is the board's business.
#pragma once

#include "board/logic/BoardModel.h"

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace te {
class Node;
class Sprite;
namespace ui {
class ImageView;
class ScrollView;
class Widget;
} // namespace ui
} // namespace te

class PaletteBar
{
public:
    // The bar's height in design points; the board's touches start above it.
    static constexpr float kHeight = 140;

    // Adds the bar's background and its strip of buttons to parent. numbered:
    // each button shows its colour number (a half picture's do not). centred:
    // a strip shorter than the bar stands in its middle rather than at its
    // left. A touch on a button calls onTouch with it.
    void Build(te::Node* parent, const BoardModel& model, float width, bool numbered, bool centred,
               std::function<void(te::ui::Widget*)> onTouch);

    // The bar's background (null before Build).
    te::Node* Background() const { return background_; }
    // Colour k's button; null outside 1 … colour count.
    te::ui::Widget* Button(int colorNum) const;
    // The selected colour; 0 before the first selection, −1 after Clear.
    int Selected() const { return selected_; }
    // Rings the button's colour and scrolls it into view; false (and nothing
    // changes) when it is the selected one already.
    bool Select(te::ui::Widget* button);
    void Clear();

    // Shows or hides colour k's completed mark; true when k is finished.
    bool ShowCompletedMark(int colorNum);
    void ShowAllCompletedMarks();

    // The first colour with cells left, or 1 when none has.
    int FirstUnfinished() const;
    // The next unfinished colour after k, round the palette; 0 when none.
    int NextUnfinishedAfter(int colorNum) const;
    // The unfinished colour step places from the selected one, round the
    // palette (from no selection: the first or the last); 0 when none.
    int UnfinishedNeighbour(int step) const;

    // A copy of the button floats up to the middle of parent and fades:
    // the selection moved on by itself.
    void PlayNextColourFlash(te::Node* parent, te::ui::Widget* button, te::Vec2 winSize) const;

private:
    void ScrollIntoView(const te::ui::Widget* button);

    const BoardModel* model_ = nullptr;
    std::vector<te::ui::ImageView*> buttons_;
    te::ui::ScrollView* strip_ = nullptr;
    te::Node* background_ = nullptr;
    te::Sprite* ring_ = nullptr;
    te::ui::Widget* selectedButton_ = nullptr;
    int selected_ = 0;
};
