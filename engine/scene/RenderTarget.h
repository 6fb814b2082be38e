// Draws a subtree into an off-screen RGBA image of a given pixel size and
// saves it as a PNG. One point of the drawn nodes is one pixel; (0, 0) is the
// image's bottom-left.
//
//   auto* rt = RenderTarget::create(w, h);
//   rt->beginWithClear(Color4B::WHITE);
//   rt->visit(sprite);
//   rt->end();
//   rt->saveToFile("share.png", false, [](const std::string& path, bool ok) {...});
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <functional>
#include <string>

namespace te {

class RenderTarget : public Node
{
public:
    using SaveCallback = std::function<void(const std::string& fullPath, bool written)>;

    // Null for sizes imageSizeAllowed refuses.
    static RenderTarget* create(int pixelWidth, int pixelHeight);
    using Node::init;
    bool init(int pixelWidth, int pixelHeight);
    ~RenderTarget() override;

    // Starts drawing: the image becomes `clear`.
    void beginWithClear(const Color4B& clear);
    // Draws the node and its subtree as if the image were its parent's space.
    using Node::visit;
    void visit(Node* node);
    // Finishes drawing; the image is ready to read or save.
    void end();

    const Image& getImage() const { return image_; }
    int getPixelWidth() const { return image_.width; }
    int getPixelHeight() const { return image_.height; }

    // Writes the image (RGB, alpha dropped, unless withAlpha) to `name`; a
    // relative name is taken in the writable directory. The file is written
    // through a temporary file and a rename. The callback runs on the main
    // thread in a later frame with the full path and whether it was written.
    // False when nothing was drawn yet (the callback then reports failure).
    bool saveToFile(const std::string& name, bool withAlpha, SaveCallback callback);
    // How saveToFile packs the PNG (PngPacking::Default unless set).
    void setPngPacking(PngPacking packing) { packing_ = packing; }

    // As a node it shows the image (a sprite of it), like any texture.
    void draw(Renderer& renderer, const AffineTransform& toView, bool transformChanged) override;

private:
    Image image_;
    bool drawing_ = false, drawn_ = false;
    SDL_Texture* target_ = nullptr; // only between begin and end
    Color4B clear_{0, 0, 0, 0};
    PngPacking packing_ = PngPacking::Default;
    AffineTransform savedView_;
    RefPtr<Texture> shown_;
};

} // namespace te
