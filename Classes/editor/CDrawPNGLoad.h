// CDrawPNGLoad: an image shown as cells — the floating pattern over the
// canvas (interactive, framed in red, dragged in whole cells) and the picture
// on the preview screen (neither).
//
// The node's origin is the image's bottom-left corner; pixel (i, j), j from
// the bottom, covers (i · e, j · e) to ((i + 1) · e, (j + 1) · e). Pixels of
// alpha 0 are not drawn; the others are drawn in one call.
#pragma once

#include "editor/logic/CanvasGeometry.h"
#include "editor/logic/ImageBuffer.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace te {
class DrawNode;
class Touch;
class Event;
} // namespace te

class CDrawPNGLoad : public te::Node
{
public:
    // The pattern in an image file, interactive, with its red frame; null when
    // the image does not load.
    static CDrawPNGLoad* create(const std::string& file, float cellEdge);
    // A picture, not interactive, cell edge ⌊window width / image width⌋.
    static CDrawPNGLoad* create(const ImageBuffer& image);
    using te::Node::init;
    bool init(const ImageBuffer& image, float cellEdge, bool interactive);

    const std::string& File() const { return file_; }
    const ImageBuffer& Image() const { return overlayImage; }
    float CellEdge() const { return overlayCell; }
    int getSizeWidth() const { return int(float(overlayImage.width) * overlayCell); }
    int getSizeHeight() const { return int(float(overlayImage.height) * overlayCell); }

    // Near (a / s, b / s) in the parent's space, on the cell grid.
    void setPos(float a, float b);
    void addDrawRect();
    // The blocked-tool answer: the frame blinks twice (a blink running goes on).
    void showTip();
    void endTip();

    void draw(te::Renderer& renderer, const te::AffineTransform& toView, bool transformChanged) override;

private:
    bool onTouchBegan(te::Touch* touch, te::Event* event);
    void onTouchMoved(te::Touch* touch, te::Event* event);
    float ParentScale() const;

    CanvasPoint dragStart;
    float overlayCell = 7;
    te::DrawNode* tipFrame = nullptr;
    ImageBuffer overlayImage;
    std::string file_;
    te::RefPtr<te::Texture> texture_;
    std::vector<SDL_Vertex> vertices_;
};
