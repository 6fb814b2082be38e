// ToolBar: the row of tool buttons above the palette (paint bucket, hint,
// zoom; delete and clear on a half picture), the brush mark a long press
// shows, and the modes the tools leave the board in (bucket, erase). What a
// tool does to the board is the board's business: the bar calls it back.
#pragma once

#include <functional>

namespace te {
class Node;
namespace ui {
class Button;
}
} // namespace te

enum class BoardTool { Paint, Tip, Zoom, Delete, Clear };

class ToolBar
{
public:
    // Loads the bar from its layout onto parent, just above the palette; a
    // touch on a tool's button calls onTool with it. False (and no bar) when
    // the layout is missing. Centred, the buttons stand as a group in the
    // middle of the bar rather than where the layout puts them.
    bool Build(te::Node* parent, float width, float paletteHeight, bool centred,
               std::function<void(BoardTool)> onTool);
    // The bar's node ("tools"); null without a layout.
    te::Node* Node() const { return bar_; }
    // What draws the bar's background (null without one).
    te::Node* Background() const { return background_; }
    te::ui::Button* Button(BoardTool tool) const;
    // Its button is on screen, so a player could touch it.
    bool Shown(BoardTool tool) const;
    // Whether y (in the parent's space) falls across the bar, while it shows.
    bool Covers(float y) const;

    // A half picture has delete and clear in place of the bucket and zoom.
    void ShowToolsFor(bool halfPicture);
    void ShowBrush(bool shown);
    // The zoom button's icon says which way it goes next.
    void ShowZoomedIn(bool zoomedIn);

    void EnterBucket();
    void EnterErase();
    // A colour was chosen: neither bucket nor erase, and their marks off.
    void LeaveModes();
    bool Bucket() const { return bucket_; }
    bool Erase() const { return erase_; }

private:
    void ShowBucketIcon(bool bucket);
    void Centre();

    te::Node* bar_ = nullptr;
    te::Node* background_ = nullptr;
    te::ui::Button* buttons_[5] = {};
    te::Node* brush_ = nullptr;
    bool zoomedIn_ = false;
    bool bucket_ = false, erase_ = false;
};
