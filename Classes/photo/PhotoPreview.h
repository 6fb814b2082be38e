// What the camera dialog and the photo confirmation share: the grey,
// pixelated preview square, and the grid-size slider with its "n × n" label.
#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>

namespace te {
class Node;
class Sprite;
class Texture;
namespace ui {
class Slider;
}
class Label;
} // namespace te

namespace photo {

// The slider's percentage as a grid size, 20..80 (truncated), and back.
int GridSizeFromPercent(int percent);
int PercentFromGridSize(int size);
// "n × n" with n the side a size is used at (the next even number).
std::string GridSideText(int size);

// An 80 × 80 texture (every byte 0x01 until the first square) shown through a
// sprite with the engine's grey effect: the pixels stay in colour, only the
// drawing is grey.
class PreviewSquare
{
public:
    PreviewSquare() = default;
    ~PreviewSquare();
    PreviewSquare(const PreviewSquare&) = delete;
    PreviewSquare& operator=(const PreviewSquare&) = delete;

    // False when the texture cannot be made.
    bool init(te::Node* root);
    // Where the square stands in the root's space, and how wide.
    void Place(te::Vec2 centre, float side);
    // Uploads an n × n square and shows it as placed, mirrored in its own
    // frame, then turned clockwise.
    void Show(const uint8_t* rgba, int n, bool mirrorX, int rotation);
    te::Sprite* sprite() const { return sprite_; }

    static constexpr int kTextureSide = 80;

private:
    te::Node* root_ = nullptr;
    te::Texture* texture_ = nullptr; // retained
    te::Sprite* sprite_ = nullptr;
    te::Vec2 centre_;
    float side_ = 0;
    int shown_ = 0;
};

// Loads the camera dialog's or the confirmation's layout, starts the preview
// square on it, adds it to `dialog` placed for the window and writes the
// slider's two end texts; null when the layout or the preview cannot be made.
te::Node* AddCaptureLayout(te::Node* dialog, const std::string& file, PreviewSquare& preview);

// The label under the preview, named "grid_size"; null when it cannot be made.
te::Label* AddGridSizeLabel(te::Node* root, int size);
void SetGridSizeLabel(te::Label* label, int size);

} // namespace photo
