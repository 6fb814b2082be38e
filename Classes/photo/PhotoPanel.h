// The scrolling page of the make tab: the header with its two entries (the
// editor and the camera), then every photo and editor picture, newest first,
// built lazily on the engine's tile grid.
#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

class ScreenNavigator;
namespace te {
class Touch;
class Event;
namespace ui {
class ScrollView;
class TileGrid;
} // namespace ui
} // namespace te

class PhotoPanel : public te::Node
{
public:
    static PhotoPanel* create(ScreenNavigator* navigator);
    PhotoPanel();
    ~PhotoPanel() override;
    using te::Node::init;
    bool init(ScreenNavigator* navigator);

    te::Node* GetHeader() const { return header_; }
    te::ui::TileGrid* GetGrid() const { return grid_; }
    // The ids in display order.
    const std::vector<int>& Items() const { return items_; }

    // A tile in two steps: its frame, grey placeholder and marks (no file
    // read), then its picture in place of the placeholder.
    te::Node* CreateItem(int id);
    void FillItem(te::Node* item);
    void ResortItems();
    void OnClickItem(int tag);
    void ShowTakePhotoUI();
    // The list changes; the pictures' files and records are changed by then.
    // A new picture and a changed one go first.
    void AddPhoto(int id);
    void RemovePhoto(int id);
    void OnChangePhoto(int id);

    static constexpr float kItemPitch = 320.0f;
    static constexpr int kScrollTag = 777;
    static constexpr int kEditorEntryTag = 101;
    static constexpr int kCameraEntryTag = 102;
    // Movement after which a touch scrolls instead of tapping.
    static constexpr float kTapSlop = 5.0f;

    // Node names scripts tap by.
    static std::string ItemName(int id) { return "photo_" + std::to_string(id); }

private:
    bool onTouchBegan(te::Touch* touch, te::Event* event);
    void onTouchMoved(te::Touch* touch, te::Event* event);
    void onTouchEnded(te::Touch* touch, te::Event* event);
    void onTouchCancelled(te::Touch* touch, te::Event* event);
    void releasePressed();
    std::string PictureImagePath(int id) const;

    ScreenNavigator* navigator_ = nullptr;
    std::string imagesDir;
    std::string worksDir;
    te::ui::ScrollView* scrollView = nullptr;
    te::ui::TileGrid* grid_ = nullptr;
    te::Node* header_ = nullptr;
    std::vector<int> items_;
    te::Node* pressedItem = nullptr;
    bool pressedScaled_ = false;
};
