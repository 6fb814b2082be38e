#include "engine/scene/RenderTarget.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/QuadVertices.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <cstring>

namespace te {

RenderTarget* RenderTarget::create(int pixelWidth, int pixelHeight)
{
    return createAutoreleased<RenderTarget>(pixelWidth, pixelHeight);
}

bool RenderTarget::init(int pixelWidth, int pixelHeight)
{
    if (!imageSizeAllowed(pixelWidth, pixelHeight)) {
        logLine("render target not made: size %dx%d", pixelWidth, pixelHeight);
        return false;
    }
    image_.width = pixelWidth;
    image_.height = pixelHeight;
    image_.rgba.assign(size_t(pixelWidth) * pixelHeight * 4, 0);
    setContentSize(Size(float(pixelWidth), float(pixelHeight)));
    return true;
}

RenderTarget::~RenderTarget()
{
    if (drawing_) end();
}

void RenderTarget::beginWithClear(const Color4B& clear)
{
    if (drawing_) end();
    clear_ = clear;
    drawing_ = true;
    Renderer* r = Director::instance().getRenderer();
    if (!r) {
        logLine("render target: no renderer, only the clear colour is drawn");
        return;
    }
    r->flush();
    target_ = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, image_.width,
                                image_.height);
    if (!target_) {
        logLine("render target: no target texture (%s), only the clear colour is drawn", SDL_GetError());
        return;
    }
    savedView_ = r->viewTransform();
    r->setTarget(target_, image_.width, image_.height);
    r->setViewTransform(AffineTransform{1, 0, 0, -1, 0, float(image_.height)});
    SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r->sdl(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r->sdl());
}

void RenderTarget::visit(Node* node)
{
    if (!drawing_ || !node || !target_) return;
    Renderer* r = Director::instance().getRenderer();
    if (!r) return;
    // The image is the node's parent space: one point, one pixel, y up.
    node->visit(*r, r->viewTransform(), true);
    // Its cached transforms are the image's now; the scene must recompute them.
    node->invalidateTransforms();
}

void RenderTarget::end()
{
    if (!drawing_) return;
    drawing_ = false;
    drawn_ = true;
    Renderer* r = Director::instance().getRenderer();
    bool read = false;
    if (r && target_) {
        r->flush();
        read = SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, image_.rgba.data(),
                                    image_.width * 4) == 0;
        r->setTarget(nullptr, 0, 0);
        r->setViewTransform(savedView_);
        if (!read) logLine("render target: pixels not read: %s", SDL_GetError());
    }
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (!read) {
        for (size_t i = 0; i < image_.rgba.size(); i += 4) {
            image_.rgba[i] = clear_.r;
            image_.rgba[i + 1] = clear_.g;
            image_.rgba[i + 2] = clear_.b;
            image_.rgba[i + 3] = clear_.a;
        }
    }
    if (shown_)
        shown_->replaceImage(image_);
    else
        shown_ = Texture::createFromImage(image_);
}

bool RenderTarget::saveToFile(const std::string& name, bool withAlpha, SaveCallback callback)
{
    FileUtils& fu = FileUtils::instance();
    std::string path = fu.isAbsolutePath(name) ? name : fu.writablePath() + name;
    bool ok = drawn_ && !name.empty() && savePngFile(path, image_, withAlpha, packing_);
    if (!drawn_) logLine("render target: nothing drawn to save as %s", name.c_str());
    // Delivered in a later frame, as the game expects of an asynchronous save.
    if (callback) MainThreadQueue::instance().post([callback, path, ok] { callback(path, ok); });
    return ok;
}

void RenderTarget::draw(Renderer& renderer, const AffineTransform& toView, bool)
{
    if (!shown_ || getDisplayedOpacity() == 0) return;
    float w = float(image_.width), h = float(image_.height);
    Color3B c = getDisplayedColor();
    SDL_Color col{c.r, c.g, c.b, getDisplayedOpacity()};
    Vec2 p[4] = {toView.apply(Vec2(0, 0)), toView.apply(Vec2(w, 0)), toView.apply(Vec2(w, h)),
                 toView.apply(Vec2(0, h))};
    SDL_Vertex v[4];
    fillQuad(v, p, col);
    renderer.drawQuad(shown_.get(), false, BlendMode::Normal, v);
}

} // namespace te
